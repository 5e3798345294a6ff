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
    received.Intensity = tactics.Intensity;
    received.StyleOfPlay = tactics.StyleOfPlay;
    received.Pressure = tactics.Pressure;
    received.Tackling = tactics.Tackling;
    received.Shooting = tactics.Shooting;
    received.PlayOffsideTrap = tactics.PlayOffsideTrap;
    received.lastMinuteUpdated = Data::currentMinute + 1;
}

} // namespace LiveMatchCore
