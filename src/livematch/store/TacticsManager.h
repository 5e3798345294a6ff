#pragma once

#include "livematch/records/LiveMatchSocketTeamUpdateModel.h"

namespace LiveMatchCore {

// Keeps the server's latest tactics apart from the user's own, dated the minute after the one
// being shown.
class TacticsManager {
public:
    static void StoreTactics(const LiveMatchSocketTeamUpdateModel::Tactics& tactics);
};

} // namespace LiveMatchCore
