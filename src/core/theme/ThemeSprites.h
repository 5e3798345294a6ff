#pragma once

// The pictures under the game's own sprite names, drawn from shapes in the palette's colours so
// each reads at a glance: the five currencies (also the inline tags of prices), the five page
// icons of the bottom menu, the inbox and the tutorial's assistant.
class ThemeSprites {
public:
    // The currencies, named as the rich-text price tags name them.
    static constexpr const char* HARD_COIN = "hardcoin";
    static constexpr const char* SOFT_COIN = "softcoin";
    static constexpr const char* INJURY = "injury";
    static constexpr const char* CONDITION = "condition";
    static constexpr const char* MORALE = "morale";

    static constexpr const char* SHOP_ICON = "menu_icon_shop";
    static constexpr const char* MARKET_ICON = "menu_icon_market";
    static constexpr const char* HOME_ICON = "menu_icon_home";
    static constexpr const char* SQUAD_ICON = "menu_icon_squad";
    static constexpr const char* CLUB_ICON = "menu_icon_club";

    static constexpr const char* INBOX = "topbar_inbox";
    // One star of a level row; a row's last star is drawn filled only in part.
    static constexpr const char* LEVEL_STAR = "level_star";
    static constexpr const char* ASSISTANT = "tutorial_assistant";
    // Width over height of the assistant's picture.
    static constexpr float ASSISTANT_ASPECT = 0.8f;

    // Registers those the shared registry does not hold yet (a reset of Core empties it).
    static void RegisterMissing();
};
