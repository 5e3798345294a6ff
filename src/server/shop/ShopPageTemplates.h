#pragma once

#include <array>

namespace platform::engine {
class GameObject;
class Template;
} // namespace platform::engine

// The shop page of the main frame: one decorated button per currency, the tokens opening the
// real-money packs and each other kind its hard-coin shop.
class ShopPageTemplates {
public:
    // Part names, from the page's root; below each button its ShopItemButton::MAIN_IMAGE and
    // ShopItemButton::TITLE.
    static constexpr const char* SHOP_PAGE = "ShopPage";
    static constexpr const char* BUTTONS = "Buttons";
    static constexpr const char* HARD_COIN = "Buttons/HardCoin";
    static constexpr const char* SOFT_COIN = "Buttons/SoftCoin";
    static constexpr const char* CONDITION = "Buttons/Condition";
    static constexpr const char* MORALE = "Buttons/Morale";
    static constexpr const char* INJURIES = "Buttons/Injuries";
    static constexpr std::array<const char*, 5> BUTTON_NAMES{HARD_COIN, SOFT_COIN, CONDITION, MORALE, INJURIES};

    // Fills its parent below the page title.
    static platform::engine::Template ShopPage();
    // The page in the shop page of the main frame.
    static void AddToShopPage(platform::engine::GameObject& mainFrame);
};
