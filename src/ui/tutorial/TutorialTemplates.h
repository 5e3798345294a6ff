#pragma once

#include "platform/engine/Template.h"

// The tutorial overlay of the main scene: the dimmed layer with the focus frame's hole, the drop
// marker, the figure with its speech bubble and the continue button, driven by TutorialManager.
class TutorialTemplates {
public:
    // Above popups, so a step can frame a popup's control; below the loading blocker.
    static constexpr int TUTORIAL_SORT_ORDER = 150;

    // Part names below the overlay's root "Tutorial": the hidden stand-in of the framed control,
    // the focus frame with its touch area, the drop marker, the guide and the continue button.
    static constexpr const char* TUTORIAL = "Tutorial";
    static constexpr const char* DUMMY = "Dummy";
    static constexpr const char* FOCUS = "Focus";
    static constexpr const char* TOUCH_AREA = "Focus/TouchArea";
    static constexpr const char* DROP_MARKER = "DropMarker";
    static constexpr const char* GUIDE = "Guide";
    static constexpr const char* MESSAGE = "Guide/Bubble/Message";
    static constexpr const char* CONTINUE_BUTTON = "ContinueButton";
    static constexpr const char* CONTINUE = "ContinueButton/Continue";
    // Below the guide: the assistant's picture and the speech bubble.
    static constexpr const char* FIGURE = "Figure";
    static constexpr const char* BUBBLE = "Bubble";

    // The finish scene's picture: above the loading screen, below the popups, so that whatever
    // the start-up asks of the player behind it stays in reach.
    static constexpr int FINISH_SORT_ORDER = 95;
    static constexpr const char* FINISH = "Tutorial Finish";
    static constexpr const char* FINISH_BACKGROUND = "Background";

    static platform::engine::Template TutorialOverlay();
    // The only content of "Tutorial Finish Scene".
    static platform::engine::Template FinishScreen();
};
