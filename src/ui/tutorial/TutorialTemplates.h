#pragma once

#include "platform/engine/Template.h"

// The tutorial overlay of the main scene: the dimmed layer with the focus frame's hole, the drop
// marker, the figure with its speech bubble and the continue button, driven by TutorialManager.
class TutorialTemplates {
public:
    // Above popups, so a step can frame a popup's control; below the loading blocker.
    static constexpr int TUTORIAL_SORT_ORDER = 150;

    static platform::engine::Template TutorialOverlay();
};
