/*
 * Reads the shared item fields through the base, then the store product id.
 */
#include "market/shop/PurchasableShopItemModel.h"

#include "platform/json/Reader.h"

void PurchasableShopItemModel::Read(platform::json::Reader& in, PurchasableShopItemModel& model)
{
    BaseShopItemModel::Read(in, model);
    in.Read("google_play_sku", model.GooglePlaySku);
}
