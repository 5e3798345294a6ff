#pragma once

#include "livematch/records/LiveMatchSocketTeamUpdateModel.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class PlayerModel;

namespace LiveMatchData {

// The live statuses of the user's players, valid from minuteToApply on.
class PlayersStatus {
public:
    using PlayerUpdate = LiveMatchSocketTeamUpdateModel::PlayerUpdateModel;
    using Substitution = LiveMatchSocketTeamUpdateModel::PlayerSubstitution;
    using Substitutions = std::vector<Substitution>;
    using PlayerUpdates = std::map<std::string, PlayerUpdate>;

    // One entry per player id; of a player listed twice the later entry stays.
    PlayersStatus(int minuteToApply, const std::vector<PlayerUpdate>& players, Substitutions substitutions);
    // Minute 0; with containers, an empty list and map, else neither.
    explicit PlayersStatus(bool initializeContainers);

    // Same minute, sharing this status's map and list.
    std::shared_ptr<PlayersStatus> SoftClone() const;
    void Clear();
    // Copies the players' ids, injuries, coordinates and positions, and with `onlyPositions`
    // false also their condition, morale and roles (else those six become -1); card counts of
    // an existing entry stay.
    void FillStatus(const std::vector<std::shared_ptr<PlayerModel>>& players, bool onlyPositions);
    bool IsSubstitutedOut(const std::string& playerId) const;

    int minuteToApply = 0;
    std::shared_ptr<Substitutions> substitutions;
    std::shared_ptr<PlayerUpdates> playerUpdates;
};

} // namespace LiveMatchData
