/*
 * Reads what a purchase gave and cost; the item kind is looked up by name through
 * EconomyItemNames().
 */
#include "market/shop/ConsumiblePurchaseResultModel.h"

#include "platform/json/Reader.h"

void ConsumiblePurchaseResultModel::Read(platform::json::Reader& in, ConsumiblePurchaseResultModel& model)
{
    in.Read("item_type", model.EconomyItem, EconomyItemNames());
    in.Read("reward", model.Quantity);
    in.Read("price", model.HardCoinCost);
}
