#pragma once

#include <initializer_list>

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

    // The frame every popup shares: a dimmed background button and a window of `content` with a
    // close button, animated in and out.
    static platform::engine::Node PopupFrame(
        const char* name, float width, float height, std::initializer_list<platform::engine::Node> content);

    static platform::engine::Template ConfirmationPopup();
    static platform::engine::Template LoadingBlocker();
    static platform::engine::Template InfoPopup();
    static platform::engine::Template RulesPopup();
    static platform::engine::Template Toast();
    // A full-screen object that swallows touches while active; starts inactive.
    static platform::engine::Template TouchBlocker();
};
