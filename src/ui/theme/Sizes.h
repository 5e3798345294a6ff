#pragma once

// The game's sizes in reference units (the portrait screen of 1080 x 1920, where a unit is a
// pixel): the text scale by role and the measures several templates share.
struct Sizes {
    // Text, largest first.
    static constexpr float LOGO_TEXT = 120;
    static constexpr float SCREEN_TITLE_TEXT = 60;
    static constexpr float PAGE_TITLE_TEXT = 56;
    static constexpr float POPUP_TITLE_TEXT = 52;
    static constexpr float HEADLINE_TEXT = 50;
    static constexpr float NOTICE_TEXT = 48;
    static constexpr float MESSAGE_TEXT = 46;
    static constexpr float BODY_TEXT = 40;
    static constexpr float ROW_TITLE_TEXT = 38;
    static constexpr float BUTTON_TEXT = 36;
    // Long texts that scroll: rules, tips.
    static constexpr float LONG_TEXT = 36;
    static constexpr float LABEL_TEXT = 34;
    static constexpr float DETAIL_TEXT = 32;
    static constexpr float CAPTION_TEXT = 30;
    static constexpr float SMALL_TEXT = 28;
    static constexpr float BADGE_TEXT = 24;

    // The frame of the main scene.
    static constexpr float TOP_BAR_HEIGHT = 85;
    static constexpr float BOTTOM_MENU_HEIGHT = 170;
    static constexpr float MENU_ICON = 64;
    static constexpr float BALANCE_HEIGHT = 60;
    static constexpr float BALANCE_ICON = 40;
    // Titles at the top of a page or sub-menu.
    static constexpr float TITLE_BAND = 120;

    // Popups.
    static constexpr float POPUP_WIDTH = 920;
    static constexpr float CLOSE_BUTTON = 80;
    static constexpr float SUBMENU_CLOSE_BUTTON = 110;
    static constexpr float EDGE_INSET = 16;
    static constexpr float SPINNER = 60;
};
