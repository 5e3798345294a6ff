#pragma once

#include "competitions/friendlytours/FriendlyTourRewardModel.h"

#include <optional>
#include <string>
#include <vector>

// The answer of a claim. Rewards absent means nothing was claimed; present and empty still marks
// the round claimed.
class FriendlyTourClaimResponseModel {
public:
    std::string FriendlyTourId;
    std::string RoundIdClaimed;
    std::optional<std::vector<FriendlyTourRewardModel>> Rewards;

    static void Read(platform::json::Reader& in, FriendlyTourClaimResponseModel& model);
};
