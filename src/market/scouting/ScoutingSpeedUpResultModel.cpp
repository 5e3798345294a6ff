/*
 * Reads the cost and a nested list that goes through ScoutingModel::Read, so the demand for
 * "players" holds here too.
 */
#include "market/scouting/ScoutingSpeedUpResultModel.h"

#include "platform/json/Reader.h"

void ScoutingSpeedUpResultModel::Read(platform::json::Reader& in, ScoutingSpeedUpResultModel& model)
{
    // Stricter than a missing check: every state but READ fails.
    if (in.ReadObject("scouting", model.Scouting, &ScoutingModel::Read) != platform::json::FieldState::READ) {
        in.Fail("Required property 'scouting' not found.");
    }
    in.Read("hard_coin_cost", model.HardCoinCost);
}
