#pragma once

#include "ui/submenus/SubMenuType.h"

namespace platform::engine {
class Template;
}

// The sub-menu scene's content: every sub-menu, hidden until its SubMenuEnter.
class SubMenuTemplates {
public:
    // Above the main frame, below the top bar and the popups.
    static constexpr int SUBMENUS_SORT_ORDER = 50;

    // Part names: the root, the holder of the sub-menus and, below one sub-menu (named by
    // PanelName), its sliding container with the backdrop, the tint, the body and the close button.
    static constexpr const char* SUBMENUS = "Submenus";
    static constexpr const char* RAYCAST_BLOCKER = "RaycastBlocker";
    static constexpr const char* MENUS = "Menus";
    static constexpr const char* CONTAINER = "Container";
    static constexpr const char* BLUR = "Container/Blur";
    static constexpr const char* TINT = "Container/Tint";
    static constexpr const char* BODY = "Container/Body";
    static constexpr const char* TITLE = "Container/Body/Title";
    static constexpr const char* CLOSE_BUTTON = "Container/CloseButton";

    // The sub-menu's name below MENUS, e.g. "TrainingSubmenu".
    static const char* PanelName(SubMenuType type);

    // Root "Submenus": a touch blocker over the main frame while a sub-menu is in, one sub-menu
    // per type (named after it, e.g. "TrainingSubmenu"), and the activator that wakes them.
    static platform::engine::Template SubmenusRoot();
    // One sub-menu: the sliding "Container" with the blurred capture behind a tinted panel, its
    // title and "CloseButton". Its feature's content goes into "Container/Body".
    static platform::engine::Template SubMenuPanel(SubMenuType type);
};
