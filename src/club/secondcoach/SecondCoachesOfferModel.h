#pragma once

#include "club/secondcoach/SecondCoachModel.h"

#include <vector>

// The coaches the server offers for hire; the screens show an offer of exactly three.
class SecondCoachesOfferModel {
public:
    std::vector<SecondCoachModel> Coaches;

    static void Read(platform::json::Reader& in, SecondCoachesOfferModel& model);
};
