#pragma once

#include <memory>
#include <vector>

class PlayerModel;

namespace platform::json {
class Reader;
}

// The answer of a player operation (purchase, sale, renewal, auction listing).
class PlayerUpdateModel {
public:
    // Other squad players the operation changed.
    std::vector<std::shared_ptr<PlayerModel>> UpdatedPlayers;
    std::shared_ptr<PlayerModel> Player;
    float SoftCoinCost = 0;
    float SoftCoinGain = 0;
    int HardCoinCost = 0;
    // Read, not applied by the player receiver.
    int HardCoinGain = 0;

    static void Read(platform::json::Reader& in, PlayerUpdateModel& model);
};
