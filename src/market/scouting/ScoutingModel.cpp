/*
 * Fills a scouting list and marks its players in two separate steps: Read never calls MarkPlayers,
 * so the marking has to follow it.
 */
#include "market/scouting/ScoutingModel.h"

#include "platform/json/Reader.h"
#include "squad/models/PlayerModel.h"

void ScoutingModel::Read(platform::json::Reader& in, ScoutingModel& model)
{
    in.Read("next_scouting_at_date", model.NextScoutingAtDate);
    in.Read("speed_up_price", model.SpeedUpPrice);
    const platform::json::FieldState state = in.ReadList("players", model.Players, &PlayerModel::ReadShared);
    // A missing list and a null one both fail; the length of a list is not checked.
    if (state == platform::json::FieldState::MISSING || state == platform::json::FieldState::NULL_VALUE) {
        in.Fail("Required property 'players' not found.");
    }
}

void ScoutingModel::MarkPlayers(ScoutingModel& model)
{
    for (const auto& player : model.Players) {
        // A null entry is skipped, not dereferenced.
        if (player) {
            player->ServerOrigin = PlayerModel::Origin::SCOUTING;
        }
    }
}
