/*
 * Fills the fields shop items share; the derived models call this first, then read their own from
 * the same object.
 */
#include "market/shop/BaseShopItemModel.h"

#include "platform/json/Reader.h"

void BaseShopItemModel::Read(platform::json::Reader& in, BaseShopItemModel& model)
{
    in.Read("id", model.Id);
    in.Read("reward", model.Reward);
    in.Read("best_deal", model.BestDeal);
    in.Read("most_popular", model.MostPopular);
}
