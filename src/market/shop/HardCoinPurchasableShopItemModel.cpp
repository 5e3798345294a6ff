/*
 * Reads the shared item fields through the base, then the kind it gives and its hard-coin price.
 */
#include "market/shop/HardCoinPurchasableShopItemModel.h"

#include "platform/json/Reader.h"

void HardCoinPurchasableShopItemModel::Read(platform::json::Reader& in, HardCoinPurchasableShopItemModel& model)
{
    BaseShopItemModel::Read(in, model);
    in.Read("subtype", model.EconomyItem, EconomyItemNames());
    in.Read("price", model.Price);
}
