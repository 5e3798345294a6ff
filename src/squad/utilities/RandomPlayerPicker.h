#pragma once

#include "squad/models/PlayerModel.h"

#include <memory>
#include <string>
#include <vector>

// Draws a player of a squad for texts and scripted scenes that name someone at random.
class RandomPlayerPicker {
public:
    // A random player in one of the positions and not left out; every such player may be drawn.
    // Without one, the first player; none for an empty squad.
    static std::shared_ptr<PlayerModel> PickInPositions(const std::vector<std::shared_ptr<PlayerModel>>& squad,
        const std::vector<PlayerModel::PlayerPosition>& fieldPositions,
        const std::vector<std::string>* exceptionIds = nullptr);
};
