#pragma once

#include <memory>
#include <vector>

class PlayerModel;

namespace platform::json {
class Reader;
}

// The answer of a recovery of many players at once: what it cost and every player it changed.
class PlayerBoostLineupResultModel {
public:
    int InjuryConsumibleCost = 0;
    int ConditionConsumibleCost = 0;
    int MoraleConsumibleCost = 0;
    std::vector<std::shared_ptr<PlayerModel>> Players;

    static void Read(platform::json::Reader& in, PlayerBoostLineupResultModel& model);
};
