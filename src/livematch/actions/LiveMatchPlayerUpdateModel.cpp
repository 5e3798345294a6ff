/*
 * Copies the id, pitch coordinates and current position of each present player into plain values
 * for a line-up change.
 */
#include "livematch/actions/LiveMatchPlayerUpdateModel.h"

std::vector<LiveMatchPlayerUpdateModel> LiveMatchPlayerUpdateModel::BuildFromPlayers(
    const std::vector<std::shared_ptr<PlayerModel>>& players)
{
    std::vector<LiveMatchPlayerUpdateModel> updates;
    updates.reserve(players.size());
    for (const auto& player : players) {
        if (player) {
            // The braces fill the fields in their declared order, so reordering them in the class
            // would swap values.
            updates.push_back(
                {player->Id, player->FieldCoordinate.x, player->FieldCoordinate.y, player->CurrentPositionInField});
        }
    }
    return updates;
}
