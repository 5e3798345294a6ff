/*
 * Maps a purchase answer: the cost is a plain number, while the coach and the new offers are
 * nested objects read by their own types.
 */
#include "club/secondcoach/SecondCoachPurchaseResultModel.h"

#include "platform/json/Reader.h"

void SecondCoachPurchaseResultModel::Read(platform::json::Reader& in, SecondCoachPurchaseResultModel& model)
{
    in.ReadObject("second_coach", model.SecondCoachPurchased, &SecondCoachModel::Read);
    in.Read("cost", model.PurchaseCost);
    in.ReadObject("second_coach_offers", model.NewOffers, &SecondCoachesOfferModel::Read);
}
