/*
 * Fills the raise result from "player" and "price", leaving the nested player to
 * PlayerModel::ReadShared.
 */
#include "club/personaltrainer/PlayerSkillBoostResult.h"

#include "platform/json/Reader.h"
#include "squad/models/PlayerModel.h"

void PlayerSkillBoostResult::Read(platform::json::Reader& in, PlayerSkillBoostResult& model)
{
    in.ReadObject("player", model.Player, &PlayerModel::ReadShared);
    in.Read("price", model.HardCoinCost);
}
