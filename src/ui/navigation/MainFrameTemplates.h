#pragma once

namespace platform::engine {
class Template;
}

// The game's frame in the main scene: the pager of five full-screen pages with its bottom menu,
// and the top bar with the club's balances and the inbox, drawn above the sub-menus.
class MainFrameTemplates {
public:
    static constexpr int MAIN_FRAME_SORT_ORDER = 0;
    // Above the sub-menus (SubMenuTemplates::SUBMENUS_SORT_ORDER), below the popups.
    static constexpr int TOP_BAR_SORT_ORDER = 60;
    static constexpr float BOTTOM_MENU_HEIGHT = 170.0f;

    // Root "MainFrame": a canvas group hidden while a sub-menu covers it, the pager "Pager"
    // (pages "Content/Shop" .. "Content/Club", starting on home) registered as Core::pagination,
    // and "BottomMenu" with one toggle per page.
    static platform::engine::Template MainFrame();
    // Root "TopBar": the bar "Bar", grown by the unsafe band, whose "Content" holds
    // "Balances/<HardCoin|SoftCoin|Condition|Morale|Injuries>" and the inbox button "Inbox".
    static platform::engine::Template TopBar();
};
