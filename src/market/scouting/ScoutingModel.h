#pragma once

#include "core/time/DateTime.h"

#include <memory>
#include <vector>

class PlayerModel;

namespace platform::json {
class Reader;
}

// One list of scouted players, with the moment the next list is due and what a list costs now.
class ScoutingModel {
public:
    DateTime NextScoutingAtDate{};
    std::vector<std::shared_ptr<PlayerModel>> Players;
    int SpeedUpPrice = 0;

    // A list without "players" does not fit.
    static void Read(platform::json::Reader& in, ScoutingModel& model);
    // Marks every player as scouted.
    static void MarkPlayers(ScoutingModel& model);
};
