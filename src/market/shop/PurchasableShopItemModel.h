#pragma once

#include "market/shop/BaseShopItemModel.h"

// A real-money pack of hard coins, sold under its store product id.
class PurchasableShopItemModel : public BaseShopItemModel {
public:
    std::string GooglePlaySku;

    static void Read(platform::json::Reader& in, PurchasableShopItemModel& model);
};
