/*
 * Refreshes one long-lived LiveTactics object in Data, created on the first call.
 */
#include "livematch/store/TacticsManager.h"

#include "livematch/store/Data.h"

#include <memory>

namespace LiveMatchCore {

void TacticsManager::StoreTactics(const LiveMatchSocketTeamUpdateModel::Tactics& tactics)
{
    if (!Data::lastTacticsReceived) {
        Data::lastTacticsReceived = std::make_shared<LiveMatchData::LiveTactics>();
    }
    LiveMatchData::LiveTactics& received = *Data::lastTacticsReceived;
    // Assigning through the base reference replaces the Tactics part alone and leaves the minute
    // to the next line.
    static_cast<LiveMatchSocketTeamUpdateModel::Tactics&>(received) = tactics;
    received.lastMinuteUpdated = Data::currentMinute + 1;
}

} // namespace LiveMatchCore
