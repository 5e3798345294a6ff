#pragma once

#include <memory>

class PlayerModel;

namespace platform::json {
class Reader;
}

// The answer of one player's recovery: what it cost and the player after it.
class PlayerRecoveryResultModel {
public:
    int InjuryConsumibleCost = 0;
    int ConditionConsumibleCost = 0;
    int MoraleConsumibleCost = 0;
    std::shared_ptr<PlayerModel> Player;

    static void Read(platform::json::Reader& in, PlayerRecoveryResultModel& model);
};
