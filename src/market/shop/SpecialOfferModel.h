#pragma once

#include "market/shop/PurchasableShopItemModel.h"

#include <string>

namespace platform::json {
class Reader;
}

// One real-money pack with several rewards.
class SpecialOfferModel {
public:
    std::string BackgroundImageUrl;
    std::string Title;
    std::string Description;
    std::string GooglePlaySku;
    int HardCoinOffer = 0;
    float SoftCoinOffer = 0;
    int InjuryConsumibleOffer = 0;
    int ConditionConsumibleOffer = 0;
    int MoraleConsumibleOffer = 0;

    // Adds every reward to the user's club (GameData's Team), zero ones included.
    void ApplyRewards() const;
    // The offer as the pack its store purchase is reported for. It comes with no item id of its
    // own, so its store product id names it to the server.
    PurchasableShopItemModel ShopItem() const;

    static void Read(platform::json::Reader& in, SpecialOfferModel& model);
};
