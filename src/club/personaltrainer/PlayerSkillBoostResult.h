#pragma once

#include <memory>

class PlayerModel;

namespace platform::json {
class Reader;
}

// The answer to a personal-trainer raise: the player as the server stored it and the hard coins
// charged.
class PlayerSkillBoostResult {
public:
    std::shared_ptr<PlayerModel> Player;
    int HardCoinCost = 0;

    static void Read(platform::json::Reader& in, PlayerSkillBoostResult& model);
};
