#pragma once

#include "core/economy/EconomyItem.h"
#include "market/shop/BaseShopItemModel.h"

// An item paid with hard coins: what it gives, and its price.
class HardCoinPurchasableShopItemModel : public BaseShopItemModel {
public:
    ::EconomyItem EconomyItem{};
    int Price = 0;

    static void Read(platform::json::Reader& in, HardCoinPurchasableShopItemModel& model);
};
