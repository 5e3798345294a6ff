#pragma once

#include "core/time/DateTime.h"

#include <memory>
#include <optional>
#include <vector>

class PlayerModel;

namespace platform::json {
class Reader;
}

// The set of promise players on offer until the next set is due. Buying one ends the set: its
// Players become absent.
class PromisesOfferModel {
public:
    DateTime NextPlayersAtDate{};
    std::optional<std::vector<std::shared_ptr<PlayerModel>>> Players;

    // A set without "players" does not fit.
    static void Read(platform::json::Reader& in, PromisesOfferModel& model);
};
