#pragma once

#include "club/secondcoach/SecondCoachModel.h"
#include "club/secondcoach/SecondCoachesOfferModel.h"

#include <optional>

// The answer of hiring or renewing a coach.
class SecondCoachPurchaseResultModel {
public:
    std::optional<SecondCoachModel> SecondCoachPurchased;
    float PurchaseCost = 0;
    // Often absent after a renewal.
    std::optional<SecondCoachesOfferModel> NewOffers;

    static void Read(platform::json::Reader& in, SecondCoachPurchaseResultModel& model);
};
