/*
 * Judges dates against the clock and against the last one that fired. Accept remembers the date it
 * lets through, and Fired turns that date into the lower bound for later calls.
 */
#include "server/notifications/ScheduleDateCheck.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/time/DateUtils.h"

#include <chrono>

ScheduleDateCheck::ScheduleDateCheck(std::string triggerName) : triggerName(std::move(triggerName))
{}

bool ScheduleDateCheck::Accept(DateTime at)
{
    if (at <= DateTime{}) {
        Log::Warning("[" + triggerName + "] No readable date to schedule; nothing is scheduled.");
        return false;
    }
    // Exactly 366 days ahead still passes. Without dateUtils this limit is not applied.
    if (Core::dateUtils && at > Core::dateUtils->GetServerNowTime() + std::chrono::days{MAX_DAYS_AHEAD}) {
        Log::Warning("[" + triggerName + "] The date to schedule lies more than " + std::to_string(MAX_DAYS_AHEAD)
            + " days ahead; nothing is scheduled.");
        return false;
    }
    // After 10:00 has fired, 10:00 is refused again and 10:01 is accepted.
    if (fired && at <= *fired) {
        Log::Warning("[" + triggerName
            + "] The date to schedule is not after the one already fetched for; nothing "
              "is scheduled.");
        return false;
    }
    scheduled = at;
    return true;
}

void ScheduleDateCheck::Fired()
{
    if (scheduled) {
        fired = scheduled;
    }
}
