/*
 * Reads the two costs of an upgrade or speed-up and the facility it returns, which becomes a newly
 * allocated shared object.
 */
#include "club/stadium/StadiumUpdateResultModel.h"

#include "platform/json/Reader.h"

void StadiumUpdateResultModel::Read(platform::json::Reader& in, StadiumUpdateResultModel& model)
{
    in.Read("soft_coin_cost", model.SoftCoinCost);
    in.Read("hard_coin_cost", model.HardCoinCost);
    in.ReadObject("facility", model.Facility, &StadiumFacilityModel::ReadShared);
}
