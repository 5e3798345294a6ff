/*
 * Asks the server for its time, sending the device's own time along. The answer takes two paths:
 * the data goes to the pool's receiver, the outcome to the caller through BaseInteractor.
 */
#include "server/api/TimeInteractor.h"

#include "core/api/ApiConsts.h"
#include "core/locator/Core.h"
#include "core/time/DateTime.h"
#include "platform/device/LocalClock.h"
#include "platform/json/DateTime.h"
#include "server/api/ApiExecutor.h"
#include "server/api/DataReceiverPool.h"
#include "server/api/TimeDataReceiver.h"

TimeInteractor::TimeInteractor()
    : BaseInteractor("TimeInteractor"),
      GET_SERVER_TIME(ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=time_synchronization&client_datetime={0}"))
{}

void TimeInteractor::FetchServerTime(CallbackRef<IInteractorCallback> caller)
{
    // Stored before the request starts; a later call replaces it, so the outcome goes to the
    // newest caller.
    callback = std::move(caller);
    const DateTime now = platform::device::LocalClock::Now();
    const std::string clientDate = platform::json::FormatDateTime(platform::json::DateTime{now.time_since_epoch()});
    std::shared_ptr<IDataReceiver> receiver;
    if (Core::DataReceiverPool) {
        receiver = Core::DataReceiverPool->TimeDataReceiver;
    }
    if (Core::apiExecutor) {
        // The date fills the {0} of the address template; the final false turns authorisation off.
        Core::apiExecutor->DoGet(static_cast<int>(RequestId::GET_SERVER_TIME),
            ApiConsts::FillUrl(GET_SERVER_TIME, {clientDate}), ExecutorCallback(), receiver, false);
    }
}
