/*
 * Fills the three costs and the single recovered player by key; PlayerModel::ReadShared reads the
 * player into the shared pointer.
 */
#include "club/recovery/PlayerRecoveryResultModel.h"

#include "platform/json/Reader.h"
#include "squad/models/PlayerModel.h"

void PlayerRecoveryResultModel::Read(platform::json::Reader& in, PlayerRecoveryResultModel& model)
{
    in.Read("injury_consumible_cost", model.InjuryConsumibleCost);
    in.Read("condition_consumible_cost", model.ConditionConsumibleCost);
    in.Read("morale_consumible_cost", model.MoraleConsumibleCost);
    in.ReadObject("player", model.Player, &PlayerModel::ReadShared);
}
