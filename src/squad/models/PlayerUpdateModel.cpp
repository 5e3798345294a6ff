/*
 * Fills the answer from JSON. Both "players" and "player" go through PlayerModel::ReadShared, so
 * they arrive as new objects, separate from the players the client already holds.
 */
#include "squad/models/PlayerUpdateModel.h"

#include "platform/json/Reader.h"
#include "squad/models/PlayerModel.h"

void PlayerUpdateModel::Read(platform::json::Reader& in, PlayerUpdateModel& model)
{
    in.ReadList("players", model.UpdatedPlayers, &PlayerModel::ReadShared);
    in.ReadObject("player", model.Player, &PlayerModel::ReadShared);
    in.Read("soft_coin_cost", model.SoftCoinCost);
    in.Read("soft_coin_gain", model.SoftCoinGain);
    in.Read("hard_coin_cost", model.HardCoinCost);
    in.Read("hard_coin_gain", model.HardCoinGain);
}
