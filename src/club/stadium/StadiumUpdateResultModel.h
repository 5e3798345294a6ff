#pragma once

#include "club/stadium/StadiumFacilityModel.h"

#include <memory>

// The answer of a facility upgrade or speed-up.
class StadiumUpdateResultModel {
public:
    float SoftCoinCost = 0;
    int HardCoinCost = 0;
    std::shared_ptr<StadiumFacilityModel> Facility;

    static void Read(platform::json::Reader& in, StadiumUpdateResultModel& model);
};
