/*
 * Sends the request for a friendly match, open or against a named rival; both forms share one
 * request id, so CalendarDataReceiver handles their answers alike.
 */
#include "server/calendar/CalendarInteractor.h"

#include "core/api/ApiConsts.h"
#include "core/locator/Core.h"
#include "server/api/DataReceiverPool.h"

#include <utility>

CalendarInteractor::CalendarInteractor()
    : ApiInteractor("CalendarInteractor", &DataReceiverPool::CalendarDataReceiver),
      SCHEDULE_FRIENDLY_MATCH(Url("req=friendly_create")),
      SCHEDULE_FRIENDLY_MATCH_AGAINST_MANAGER(Url("req=friendly_create&rival_id={0}"))
{}

void CalendarInteractor::ScheduleFriendlyMatch(Caller caller, const std::string& rivalManagerId)
{
    callback = std::move(caller);
    // With a rival, {0} in the address is filled with its id; otherwise the address carries no
    // rival_id.
    std::string url = rivalManagerId.empty()
        ? SCHEDULE_FRIENDLY_MATCH
        : ApiConsts::FillUrl(SCHEDULE_FRIENDLY_MATCH_AGAINST_MANAGER, {rivalManagerId});
    Get(static_cast<int>(RequestId::SCHEDULE_FRIENDLY_MATCH), std::move(url));
}
