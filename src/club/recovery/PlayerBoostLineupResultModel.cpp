/*
 * Fills the three costs and the changed players by key, with PlayerModel::ReadShared reading each
 * element of "players" into a shared pointer.
 */
#include "club/recovery/PlayerBoostLineupResultModel.h"

#include "platform/json/Reader.h"
#include "squad/models/PlayerModel.h"

void PlayerBoostLineupResultModel::Read(platform::json::Reader& in, PlayerBoostLineupResultModel& model)
{
    in.Read("injury_consumible_cost", model.InjuryConsumibleCost);
    in.Read("condition_consumible_cost", model.ConditionConsumibleCost);
    in.Read("morale_consumible_cost", model.MoraleConsumibleCost);
    in.ReadList("players", model.Players, &PlayerModel::ReadShared);
}
