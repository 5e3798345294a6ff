#pragma once

#include <initializer_list>

#include "platform/gui/Alignment.h"
#include "platform/gui/Padding.h"

namespace platform::engine {
class Node;
class Template;
} // namespace platform::engine

// The object trees of the generic popups, the loading and touch blockers and the toast.
// Popups draw above the screens, the loading blocker above popups, the toast above both.
class PopupTemplates {
public:
    static constexpr int POPUP_SORT_ORDER = 100;
    static constexpr int LOADING_BLOCKER_SORT_ORDER = 200;
    static constexpr int TOAST_SORT_ORDER = 300;
    static constexpr int TOUCH_BLOCKER_SORT_ORDER = 1000;

    // Part names. Below every popup's root: the dimmed background that closes it, the window and
    // the window's close button.
    static constexpr const char* BACKGROUND = "Background";
    static constexpr const char* WINDOW = "Window";
    static constexpr const char* CLOSE = "Window/Close";
    // The roots of the popups, and their parts below the root.
    static constexpr const char* CONFIRMATION_POPUP = "ConfirmationPopup";
    static constexpr const char* BUTTONS = "Window/Buttons";
    static constexpr const char* ACCEPT = "Window/Buttons/Accept";
    static constexpr const char* CANCEL = "Window/Buttons/Cancel";
    static constexpr const char* INFO_POPUP = "InfoPopup";
    static constexpr const char* RULES_POPUP = "RulesPopup";
    static constexpr const char* TITLE = "Window/Title";
    static constexpr const char* PICTURE = "Window/Picture";
    static constexpr const char* RULES_HEADER = "Window/Header";
    static constexpr const char* LOADING_BLOCKER = "LoadingBlocker";
    static constexpr const char* LOADING_MESSAGE = "Message";
    static constexpr const char* TOAST = "Toast";
    static constexpr const char* TOAST_PANEL = "Panel";
    static constexpr const char* TOAST_MESSAGE = "Panel/Message";
    static constexpr const char* TOUCH_BLOCKER = "TouchBlocker";
    // Where the popups' texts are, below the popup's root.
    static constexpr const char* CONFIRMATION_MESSAGE = "Window/Message/Viewport/Content";
    static constexpr const char* INFO_TEXT = "Window/Text/Viewport/Content";
    static constexpr const char* RULES_DESCRIPTION = "Window/Description/Viewport/Content";
    // What a growing window leaves free of the screen's height, above and below it together.
    static constexpr float SCREEN_MARGIN = 160.0f;

    // The frame every popup shares: a dimmed background button and a window of `content` with a
    // close button, animated in and out.
    static platform::engine::Node PopupFrame(
        const char* name, float width, float height, std::initializer_list<platform::engine::Node> content);
    // The text of a growing window: a label in a vertical scroll view, found at
    // "<name>/Viewport/Content" below the window; `insets` keeps the room of the window's other
    // parts.
    struct GrowingText {
        const char* name;
        float fontSize;
        platform::gui::Alignment alignment;
        platform::gui::Padding insets;
        // Shown through its own localizator (a key), not as a plain text.
        bool localized = false;
    };
    // A frame whose window grows with its text from `minHeight` up to the screen less
    // SCREEN_MARGIN, beyond which the text scrolls. The `pinned` parts stay where they are placed.
    static platform::engine::Node GrowingPopupFrame(const char* name, float width, float minHeight,
        const GrowingText& text, std::initializer_list<platform::engine::Node> pinned);

    static platform::engine::Template ConfirmationPopup();
    static platform::engine::Template LoadingBlocker();
    static platform::engine::Template InfoPopup();
    static platform::engine::Template RulesPopup();
    static platform::engine::Template Toast();
    // A full-screen object that swallows touches while active; starts inactive.
    static platform::engine::Template TouchBlocker();
};
