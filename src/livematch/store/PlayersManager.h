#pragma once

#include "livematch/records/LiveMatchSocketTeamUpdateModel.h"

#include <vector>

namespace LiveMatchCore {

// Files the user's player statuses of each chunk; they take effect one chunk later, except
// the first chunk's, which show at once.
class PlayersManager {
public:
    static void StorePlayerUpdates(int minuteToApply,
        const std::vector<LiveMatchSocketTeamUpdateModel::PlayerUpdateModel>& playersUpdated,
        const std::vector<LiveMatchSocketTeamUpdateModel::PlayerSubstitution>& substitutions);
};

} // namespace LiveMatchCore
