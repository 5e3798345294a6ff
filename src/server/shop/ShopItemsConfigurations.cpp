/*
 * Fills the table that gives each kind sold for hard coins its title key and its pack pictures,
 * here one sprite repeated.
 */
#include "server/shop/ShopItemsConfigurations.h"

#include "core/theme/ThemeSprites.h"

ShopItemsConfigurations ShopItemsConfigurations::Default()
{
    ShopItemsConfigurations configurations;
    const auto add = [&configurations](EconomyItem item, const char* sprite, const char* titleKey) {
        // One entry for each pack row: SOFT_COIN gets its sprite at indexes 0 to 3.
        configurations.pairs[item] = {std::vector<std::string>(4, sprite), titleKey};
    };
    add(EconomyItem::SOFT_COIN, ThemeSprites::SOFT_COIN, "shop_soft_coins_title");
    add(EconomyItem::CONSUMIBLE_INJURY, ThemeSprites::INJURY, "shop_injury_title");
    add(EconomyItem::CONSUMIBLE_MORALE, ThemeSprites::MORALE, "shop_morale_title");
    add(EconomyItem::CONSUMIBLE_CONDITION, ThemeSprites::CONDITION, "shop_condition_title");
    return configurations;
}
