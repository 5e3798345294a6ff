#pragma once

#include <string>

namespace platform::engine {
class Node;
}

// The promises panel: a button that folds out the plates of the set, with the countdown to the
// next set and the mark of a set not yet seen.
class PromisesTemplates {
public:
    static constexpr int PLATE_COUNT = 3;
    // The button's height at the top of the panel's root.
    static constexpr float OPEN_HEIGHT = 120;

    // Part names, from the panel's root ("Promises").
    static constexpr const char* ROOT = "Promises";
    static constexpr const char* OPEN_BUTTON = "Open";
    static constexpr const char* NEW_MARK = "Open/New";
    static constexpr const char* PANEL = "Panel";
    static constexpr const char* COUNTDOWN = "Panel/Countdown";
    static constexpr const char* NO_PROMISES = "Panel/NoPromises";
    // From a plate's root.
    static constexpr const char* PLATE_NAME = "Name";
    static constexpr const char* PLATE_DORSAL = "Dorsal";
    static constexpr const char* PLATE_PRICE = "Price";
    static constexpr const char* PLATE_QUALITY = "Quality";
    static constexpr const char* PLATE_POSITIONS = "Positions";

    static std::string Plate(int index);

    static platform::engine::Node PromisesPanel();
};
