#pragma once

#include "platform/render/Color.h"

// The game's colours by role. Every template and every drawn picture paints with these, so a
// screen never carries a colour of its own and one change here restyles all of them alike.
struct Palette {
    using Color = platform::render::Color;

    static constexpr Color WHITE = Color::Rgb(0xFFFFFF);
    static constexpr Color BLACK = Color::Rgb(0x000000);
    static constexpr Color CLEAR = Color::Rgb(0x000000, 0);

    // The frame of the main scene: top bar, bottom menu, sub-menus and their light text.
    static constexpr Color BAR = Color::Rgb(0x0E1721, 235);
    static constexpr Color MENU = Color::Rgb(0x14202C);
    static constexpr Color HIGHLIGHT = Color::Rgb(0x2F6FB0);
    static constexpr Color LIGHT_INK = Color::Rgb(0xE8EEF4);
    static constexpr Color BADGE = Color::Rgb(0xD0342C);
    static constexpr Color SUBMENU_TINT = Color::Rgb(0x0B1622, 150);
    // Close buttons, secondary buttons and quiet text.
    static constexpr Color SLATE = Color::Rgb(0x5B6670);
    static constexpr Color DARK_SLATE = Color::Rgb(0x37474F);

    // One colour for each of the five pages, shared by the page and its menu toggle.
    static constexpr Color SHOP_PAGE = Color::Rgb(0x5C3A6E);
    static constexpr Color MARKET_PAGE = Color::Rgb(0x2E5E4E);
    static constexpr Color HOME_PAGE = Color::Rgb(0x2A4D7A);
    static constexpr Color SQUAD_PAGE = Color::Rgb(0x6B4A2B);
    static constexpr Color CLUB_PAGE = Color::Rgb(0x4A4F5A);

    // The five currencies, each with the darker shade of its rim.
    static constexpr Color HARD_COIN = Color::Rgb(0xE3B341);
    static constexpr Color HARD_COIN_RIM = Color::Rgb(0xA87A1C);
    static constexpr Color SOFT_COIN = Color::Rgb(0x58B368);
    static constexpr Color SOFT_COIN_RIM = Color::Rgb(0x2F7A3D);
    static constexpr Color CONDITION = Color::Rgb(0x4FA3D9);
    static constexpr Color CONDITION_RIM = Color::Rgb(0x2B6E9E);
    static constexpr Color MORALE = Color::Rgb(0xE07B39);
    static constexpr Color MORALE_RIM = Color::Rgb(0x9E4E1C);
    static constexpr Color INJURY = Color::Rgb(0xD0342C);
    static constexpr Color INJURY_RIM = Color::Rgb(0x8E1F19);
    // The spark of the condition bolt and the shine on coins.
    static constexpr Color SPARK = Color::Rgb(0xFFE066);
    static constexpr Color SHINE = Color::Rgb(0xFFFFFF, 110);

    // Popups: a paper window with dark ink over a dimmed screen.
    static constexpr Color SCRIM = Color::Rgb(0x000000, 150);
    static constexpr Color PAPER = Color::Rgb(0xF4F1E8);
    static constexpr Color INK = Color::Rgb(0x1E2A36);
    static constexpr Color TOAST = Color::Rgb(0x1E2A36, 230);
    static constexpr Color ACCEPT = Color::Rgb(0x2E7D32);
    static constexpr Color CANCEL = Color::Rgb(0xB23A2E);
    static constexpr Color PICTURE_BACKDROP = Color::Rgb(0xD9D2BF);
    static constexpr Color HEADER = Color::Rgb(0x34495E);

    // Lists and the controls in them.
    static constexpr Color ROW = Color::Rgb(0xFFFFFF);
    static constexpr Color ROW_UNREAD = Color::Rgb(0xE3EEF8);
    static constexpr Color ACTION = Color::Rgb(0x2E5E8C);
    static constexpr Color UNFOLLOW = Color::Rgb(0x8C2E2E);
    static constexpr Color READ_ICON = Color::Rgb(0x9AA3AB);
    static constexpr Color PORTRAIT = Color::Rgb(0xB8C2CC);

    // The daily rewards: today's cell, the mystery boxes, days still to come.
    static constexpr Color DAILY_TODAY = Color::Rgb(0xFFE9A8);
    static constexpr Color MYSTERY_BOX = Color::Rgb(0x7B4BB7);
    static constexpr Color GREYED = Color::Rgb(0xA7ADB3);

    // The tutorial: its dim layer, the focus frame and the assistant.
    static constexpr Color TUTORIAL_SCRIM = Color::Rgb(0x000000, 170);
    static constexpr Color FOCUS = Color::Rgb(0xFFD54F);
    static constexpr Color FOCUS_GLOW = Color::Rgb(0xFFD54F, 110);
    static constexpr Color ASSISTANT_CARD = Color::Rgb(0x2E5E9E);
    static constexpr Color TRACKSUIT = Color::Rgb(0x1F3F73);
    static constexpr Color SKIN = Color::Rgb(0xE8B48A);
    static constexpr Color HAIR = Color::Rgb(0x4A3222);

    // The loading screen's pitch.
    static constexpr Color PITCH = Color::Rgb(0x0B3D2E);
    static constexpr Color PITCH_LINE = Color::Rgb(0x1E6B4F);
    static constexpr Color SOFT_TEXT = Color::Rgb(0xB0BEC5);

    // Forms: the settings screen, its fields and switches.
    static constexpr Color FORM_BACKGROUND = Color::Rgb(0x0F2A1D);
    static constexpr Color FORM_WINDOW = Color::Rgb(0x17402B);
    static constexpr Color FIELD = Color::Rgb(0xF2F2F2);
    static constexpr Color FIELD_INK = Color::Rgb(0x202020);
    static constexpr Color DROPDOWN_LIST = Color::Rgb(0x303030);
    static constexpr Color SWITCH_ON = Color::Rgb(0x43A047);
    static constexpr Color DANGER = Color::Rgb(0xC62828);

    // The networks' own colours on their buttons.
    static constexpr Color FACEBOOK = Color::Rgb(0x3B5998);
    static constexpr Color TWITTER = Color::Rgb(0x1DA1F2);
    static constexpr Color DISCORD = Color::Rgb(0x5865F2);

    // Spinners and the grey of a flag with no design.
    static constexpr Color SPINNER = Color::Rgb(0xFFFFFF, 200);
    static constexpr Color SPINNER_TRACK = Color::Rgb(0xFFFFFF, 90);
    static constexpr Color FLAG_FIELD = Color::Rgb(0xC8C8C8);
    static constexpr Color FLAG_BAND = Color::Rgb(0x9A9A9A);
};
