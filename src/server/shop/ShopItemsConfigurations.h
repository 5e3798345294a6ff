#pragma once

#include "core/economy/EconomyItem.h"

#include <map>
#include <string>
#include <vector>

// The pictures of the four packs of each kind of the hard-coin shop, in row order, and the key of
// its title.
class ShopItemsConfigurations {
public:
    struct ShopItemConfiguration {
        std::vector<std::string> sprites;
        std::string titleKey;
    };

    std::map<EconomyItem, ShopItemConfiguration> pairs;

    // The shop's own: each kind's currency picture on its four packs.
    static ShopItemsConfigurations Default();
};
