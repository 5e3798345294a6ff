/*
 * Builds, shares, refills and empties the status map and the substitution list. Both are held by
 * shared pointers that may be null, and a soft clone points at the same containers, so a change
 * made through one status shows in the other.
 */
#include "livematch/store/PlayersStatus.h"

#include "squad/models/PlayerModel.h"

#include <algorithm>
#include <utility>

namespace LiveMatchData {

// In the initializers the parameter hides the member of the same name, so the move takes from the
// by-value argument.
PlayersStatus::PlayersStatus(int minuteToApply, const std::vector<PlayerUpdate>& players, Substitutions substitutions)
    : minuteToApply(minuteToApply),
      substitutions(std::make_shared<Substitutions>(std::move(substitutions))),
      playerUpdates(std::make_shared<PlayerUpdates>())
{
    for (const PlayerUpdate& player : players) {
        (*playerUpdates)[player.PlayerId] = player;
    }
}

PlayersStatus::PlayersStatus(bool initializeContainers)
{
    if (initializeContainers) {
        substitutions = std::make_shared<Substitutions>();
        playerUpdates = std::make_shared<PlayerUpdates>();
    }
}

std::shared_ptr<PlayersStatus> PlayersStatus::SoftClone() const
{
    // Passing false skips building containers that the next lines would replace at once.
    auto clone = std::make_shared<PlayersStatus>(false);
    clone->minuteToApply = minuteToApply;
    clone->substitutions = substitutions;
    clone->playerUpdates = playerUpdates;
    return clone;
}

void PlayersStatus::Clear()
{
    minuteToApply = 0;
    // The containers are emptied in place, not dropped, so a soft clone loses its entries too,
    // though it keeps its own minute.
    if (playerUpdates) {
        playerUpdates->clear();
    }
    if (substitutions) {
        substitutions->clear();
    }
}

void PlayersStatus::FillStatus(const std::vector<std::shared_ptr<PlayerModel>>& players, bool onlyPositions)
{
    if (!playerUpdates) {
        playerUpdates = std::make_shared<PlayerUpdates>();
    }
    for (const auto& player : players) {
        if (!player) {
            continue;
        }
        // An id not yet in the map gets a new entry here; an existing one is overwritten field by
        // field.
        PlayerUpdate& entry = (*playerUpdates)[player->Id];
        entry.PlayerId = player->Id;
        entry.PendingInjuryDays = player->PendingInjuryDays;
        entry.XCoordinateInField = player->FieldCoordinate.x;
        entry.YCoordinateInField = player->FieldCoordinate.y;
        entry.CurrentPositionInField = player->CurrentPositionInField;
        entry.Condition = onlyPositions ? -1.0f : player->Condition;
        entry.Moral = onlyPositions ? -1 : player->Moral;
        entry.Captain = onlyPositions ? -1 : player->Captain;
        entry.PenaltyShooter = onlyPositions ? -1 : player->PenaltyShooter;
        entry.FreeKickShooter = onlyPositions ? -1 : player->FreeKickShooter;
        entry.FreeKickCorner = onlyPositions ? -1 : player->FreeKickCorner;
    }
}

bool PlayersStatus::IsSubstitutedOut(const std::string& playerId) const
{
    // A status without a list has no substitutions, so the null test makes the answer false before
    // the list is touched.
    return substitutions && std::any_of(substitutions->begin(), substitutions->end(), [&](const Substitution& s) {
        return s.playerOutId == playerId;
    });
}

} // namespace LiveMatchData
