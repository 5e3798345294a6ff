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

    // Root "Submenus": a touch blocker over the main frame while a sub-menu is in, one sub-menu
    // per type (named after it, e.g. "TrainingSubmenu"), and the activator that wakes them.
    static platform::engine::Template SubmenusRoot();
    // One sub-menu: the sliding "Container" with the blurred capture behind a tinted panel, its
    // title and "CloseButton". Its feature's content goes into "Container/Body".
    static platform::engine::Template SubMenuPanel(SubMenuType type);
};
