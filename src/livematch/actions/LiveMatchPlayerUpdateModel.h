#pragma once

#include "squad/models/PlayerModel.h"

#include <memory>
#include <string>
#include <vector>

// One player's place on the pitch in a live line-up change.
class LiveMatchPlayerUpdateModel {
public:
    std::string Id;
    float X = 0;
    float Y = 0;
    PlayerModel::PlayerPosition PlayerPosition = PlayerModel::PlayerPosition::UNDEFINED;

    // One entry per player, in list order; absent players are skipped.
    static std::vector<LiveMatchPlayerUpdateModel> BuildFromPlayers(
        const std::vector<std::shared_ptr<PlayerModel>>& players);
};
