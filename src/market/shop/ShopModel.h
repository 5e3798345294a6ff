#pragma once

#include "market/shop/HardCoinPurchasableShopItemModel.h"
#include "market/shop/PurchasableShopItemModel.h"

#include <vector>

// The shop catalogue, each list in server order.
class ShopModel {
public:
    std::vector<PurchasableShopItemModel> HardCoinItems;
    std::vector<HardCoinPurchasableShopItemModel> SoftCoinItems;
    std::vector<HardCoinPurchasableShopItemModel> ConsumibleInjuryItems;
    std::vector<HardCoinPurchasableShopItemModel> ConsumibleConditionItems;
    std::vector<HardCoinPurchasableShopItemModel> ConsumibleMoraleItems;
    // The free item of each kind a rewarded video earns.
    std::vector<HardCoinPurchasableShopItemModel> VideoRewardItems;

    static void Read(platform::json::Reader& in, ShopModel& model);
};
