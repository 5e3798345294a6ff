#include "server/stadium/StadiumInteractor.h"

#include "core/api/ApiConsts.h"
#include "core/locator/Core.h"
#include "server/api/DataReceiverPool.h"

#include <utility>

namespace {

std::shared_ptr<IDataReceiver> Receiver()
{
    return Core::DataReceiverPool ? Core::DataReceiverPool->StadiumDataReceiver : nullptr;
}

} // namespace

StadiumInteractor::StadiumInteractor()
    : ApiInteractor("StadiumInteractor"),
      SPEED_UP_UPGRADE(Url("req=facility_speed_up&id={0}")),
      UPGRADE_FACILITY(Url("req=facility_upgrade&id={0}")),
      GET_STADIUM(Url("req=facility_get"))
{}

void StadiumInteractor::UpgradeFacility(const std::string& facilityId, Caller caller)
{
    callback = std::move(caller);
    Get(static_cast<int>(RequestId::UPGRADE_FACILITY), ApiConsts::FillUrl(UPGRADE_FACILITY, {facilityId}), Receiver());
}

void StadiumInteractor::SpeedUp(const std::string& facilityId, Caller caller)
{
    callback = std::move(caller);
    Get(static_cast<int>(RequestId::SPEED_UP_UPGRADE), ApiConsts::FillUrl(SPEED_UP_UPGRADE, {facilityId}), Receiver());
}

void StadiumInteractor::RequestStadiumData(Caller caller)
{
    callback = std::move(caller);
    Get(static_cast<int>(RequestId::GET_STADIUM), GET_STADIUM, Receiver());
}
