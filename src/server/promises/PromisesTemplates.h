#pragma once

#include "squad/plates/PitchTemplates.h"

#include <string>

namespace platform::engine {
class Node;
}

// The promises panel: a button over a drawer that folds out the plates of the set. Folded, the
// drawer shows a strip under the button with the countdown to the next set and, when there is
// no set, the line that says so; unfolded it grows down over the page with the plates.
class PromisesTemplates {
public:
    static constexpr int PLATE_COUNT = 3;
    // The button's height at the top of the panel's root, and the folded strip's below it.
    static constexpr float OPEN_HEIGHT = 120;
    static constexpr float STRIP_HEIGHT = 100;
    static constexpr float GAP = 10;
    // What the folded panel takes at the top of its root; the page's content starts below it.
    static constexpr float FOLDED_HEIGHT = OPEN_HEIGHT + GAP + STRIP_HEIGHT;

    // Part names, from the panel's root ("Promises").
    static constexpr const char* ROOT = "Promises";
    static constexpr const char* OPEN_BUTTON = "Open";
    static constexpr const char* CAPTION = "Open/Caption";
    static constexpr const char* NEW_MARK = "Open/New";
    static constexpr const char* PANEL = "Drawer/Panel";
    static constexpr const char* COUNTDOWN = "Drawer/Panel/Countdown";
    static constexpr const char* NO_PROMISES = "Drawer/Panel/NoPromises";
    // From a plate's root.
    static constexpr const char* PLATE_NAME = "Name";
    static constexpr const char* PLATE_JERSEY = PitchTemplates::PLATE_JERSEY;
    static constexpr const char* PLATE_JERSEY_TRIM = PitchTemplates::PLATE_JERSEY_TRIM;
    static constexpr const char* PLATE_DORSAL = PitchTemplates::PLATE_NUMBER;
    static constexpr const char* PLATE_PRICE = "Price";
    static constexpr const char* PLATE_QUALITY = "Quality";
    static constexpr const char* PLATE_POSITIONS = "Positions";

    static std::string Plate(int index);

    static platform::engine::Node PromisesPanel();
};
