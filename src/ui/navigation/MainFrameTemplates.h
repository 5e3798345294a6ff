#pragma once

#include "ui/theme/Sizes.h"

#include <array>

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
    static constexpr float BOTTOM_MENU_HEIGHT = Sizes::BOTTOM_MENU_HEIGHT;

    // Part names. The frame's root, its pages below PAGES and its toggles below MENU_BUTTONS, one
    // of each per page name in page order; below a toggle its MENU_ICON and MENU_TITLE.
    static constexpr const char* MAIN_FRAME = "MainFrame";
    static constexpr const char* PAGER = "Pager";
    static constexpr const char* PAGES = "Pager/Content";
    static constexpr const char* BOTTOM_MENU = "BottomMenu";
    static constexpr const char* MENU_BUTTONS = "BottomMenu/Buttons";
    static constexpr std::array<const char*, 5> PAGE_NAMES{"Shop", "Market", "Home", "Squad", "Club"};
    static constexpr const char* PAGE_TITLE = "Body/Title";
    static constexpr const char* SETTINGS_BUTTON = "Body/SettingsButton";
    static constexpr const char* MENU_ICON = "Icon";
    static constexpr const char* MENU_TITLE = "Title";
    static constexpr const char* MENU_HIGHLIGHT = "Highlight";
    // The top bar's root and its "Content" below it, where the controllers sit; below the content
    // one balance per name of BALANCE_NAMES (each with its BALANCE_ICON and BALANCE_VALUE) and
    // the inbox button with its badge.
    static constexpr const char* TOP_BAR = "TopBar";
    static constexpr const char* BAR = "Bar";
    static constexpr const char* TOP_BAR_CONTENT = "Bar/Content";
    static constexpr const char* BALANCES = "Balances";
    static constexpr const char* HARD_COIN = "Balances/HardCoin";
    static constexpr const char* SOFT_COIN = "Balances/SoftCoin";
    static constexpr const char* CONDITION = "Balances/Condition";
    static constexpr const char* MORALE = "Balances/Morale";
    static constexpr const char* INJURIES = "Balances/Injuries";
    static constexpr std::array<const char*, 5> BALANCE_NAMES{HARD_COIN, SOFT_COIN, CONDITION, MORALE, INJURIES};
    static constexpr const char* BALANCE_ICON = "Icon";
    static constexpr const char* BALANCE_VALUE = "Value";
    static constexpr const char* INBOX = "Inbox";
    static constexpr const char* INBOX_ICON = "Inbox/Icon";
    static constexpr const char* INBOX_BADGE = "Inbox/Badge";
    static constexpr const char* INBOX_BADGE_COUNT = "Inbox/Badge/Count";

    // Root "MainFrame": a canvas group hidden while a sub-menu covers it, the pager "Pager"
    // (pages "Content/Shop" .. "Content/Club", starting on home) registered as Core::pagination,
    // and "BottomMenu" with one toggle per page.
    static platform::engine::Template MainFrame();
    // Root "TopBar": the bar "Bar", grown by the unsafe band, whose "Content" holds
    // "Balances/<HardCoin|SoftCoin|Condition|Morale|Injuries>" and the inbox button "Inbox".
    static platform::engine::Template TopBar();
};
