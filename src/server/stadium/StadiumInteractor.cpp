/*
 * Sends the three stadium requests. Each method stores its caller, then issues a GET under the
 * request id by which StadiumDataReceiver later recognises the answer.
 */
#include "server/stadium/StadiumInteractor.h"

#include "core/api/ApiConsts.h"
#include "core/locator/Core.h"
#include "server/api/DataReceiverPool.h"

#include <utility>

// The {0} is replaced by the facility id at each call: id 7 ends the upgrade query in "id=7".
StadiumInteractor::StadiumInteractor()
    : ApiInteractor("StadiumInteractor", &DataReceiverPool::StadiumDataReceiver),
      SPEED_UP_UPGRADE(Url("req=facility_speed_up&id={0}")),
      UPGRADE_FACILITY(Url("req=facility_upgrade&id={0}")),
      GET_STADIUM(Url("req=facility_get"))
{}

void StadiumInteractor::UpgradeFacility(const std::string& facilityId, Caller caller)
{
    // All three requests share this one callback, so a new request replaces the previous caller.
    callback = std::move(caller);
    Get(static_cast<int>(RequestId::UPGRADE_FACILITY), ApiConsts::FillUrl(UPGRADE_FACILITY, {facilityId}));
}

void StadiumInteractor::SpeedUp(const std::string& facilityId, Caller caller)
{
    callback = std::move(caller);
    Get(static_cast<int>(RequestId::SPEED_UP_UPGRADE), ApiConsts::FillUrl(SPEED_UP_UPGRADE, {facilityId}));
}

void StadiumInteractor::RequestStadiumData(Caller caller)
{
    callback = std::move(caller);
    Get(static_cast<int>(RequestId::GET_STADIUM), GET_STADIUM);
}
