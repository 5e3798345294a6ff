/*
 * Shifts two shared slots in Data: the last received statuses become the applied ones before the
 * new chunk replaces them, so the two assignments must keep their order.
 */
#include "livematch/store/PlayersManager.h"

#include "livematch/store/Data.h"

#include <memory>

namespace LiveMatchCore {

void PlayersManager::StorePlayerUpdates(int minuteToApply,
    const std::vector<LiveMatchSocketTeamUpdateModel::PlayerUpdateModel>& playersUpdated,
    const std::vector<LiveMatchSocketTeamUpdateModel::PlayerSubstitution>& substitutions)
{
    Data::appliedPlayersStatus = Data::lastReceivedPlayersStatus;
    Data::lastReceivedPlayersStatus
        = std::make_shared<LiveMatchData::PlayersStatus>(minuteToApply, playersUpdated, substitutions);
    if (!Data::appliedPlayersStatus) {
        // With nothing received before, a clone sharing the new map and list is applied from
        // minute 1, while the received status keeps its own minute.
        Data::appliedPlayersStatus = Data::lastReceivedPlayersStatus->SoftClone();
        Data::appliedPlayersStatus->minuteToApply = 1;
    }
}

} // namespace LiveMatchCore
