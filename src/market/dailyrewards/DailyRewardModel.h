#pragma once

#include "core/economy/EconomyItem.h"
#include "core/time/DateTime.h"

namespace platform::json {
class Reader;
}

// One day of the week of daily rewards: a known and a random reward.
class DailyRewardModel {
public:
    DateTime RewardDay{};
    EconomyItem KnownReward{};
    float KnownRewardAmmount = 0;
    EconomyItem RandomReward{};
    float RandomRewardAmmount = 0;
    bool Claimed = false;

    static void Read(platform::json::Reader& in, DailyRewardModel& model);
};
