/*
 * Fills the catalogue one list at a time. The results of ReadList are not looked at, so Read
 * itself does not fail over an absent list.
 */
#include "market/shop/ShopModel.h"

#include "platform/json/Reader.h"

void ShopModel::Read(platform::json::Reader& in, ShopModel& model)
{
    // The one list whose items carry a store product id; the others carry a kind and a hard-coin
    // price.
    in.ReadList("hard_coins_items", model.HardCoinItems, &PurchasableShopItemModel::Read);
    in.ReadList("soft_coins_items", model.SoftCoinItems, &HardCoinPurchasableShopItemModel::Read);
    in.ReadList("consumible_injury_items", model.ConsumibleInjuryItems, &HardCoinPurchasableShopItemModel::Read);
    in.ReadList("consumible_condition_items", model.ConsumibleConditionItems, &HardCoinPurchasableShopItemModel::Read);
    in.ReadList("consumible_morale_items", model.ConsumibleMoraleItems, &HardCoinPurchasableShopItemModel::Read);
    in.ReadList("video_reward_items", model.VideoRewardItems, &HardCoinPurchasableShopItemModel::Read);
}
