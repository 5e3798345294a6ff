#pragma once

#include "core/economy/EconomyItem.h"

#include <map>
#include <string>

// The look of the shop buttons of each kind: main picture, background and title key.
class ShopItemButtonsConfigurations {
public:
    struct ShopButtonConfiguration {
        std::string mainImageSprite;
        std::string backgroundSprite;
        std::string localizationKey;
    };

    std::map<EconomyItem, ShopButtonConfiguration> pairs;
};
