/*
 * Keeps the device clock and the server clock related through one static offset, serverDiff. Each
 * usable time synchronisation replaces the offset, and the date questions subtract it from the
 * local clock to get server now. Until the first synchronisation the offset is zero, so server now
 * equals local time. Dates passed to the questions are server dates.
 */
#include "core/time/DateUtils.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "platform/device/LocalClock.h"
#include "server/api/ServerTimeModel.h"

#include <chrono>
#include <cmath>

using namespace std::chrono;

DateUtils::DateUtils()
{
    // Without an event bus the object still answers, using whatever offset is stored.
    if (Core::events) {
        timeSynchronizationReceived
            = Core::events->Subscribe(EventSystems::Callback<&DateUtils::OnTimeSynchReceived>(this));
    }
}

void DateUtils::OnTimeSynchReceived(const EventSystems::DataReceived::TimeSynchronizationReceived& received)
{
    if (received.TimeReceived) {
        ApplyTimeSynch(*received.TimeReceived);
    }
}

void DateUtils::ApplyTimeSynch(const ServerTimeModel& model)
{
    // A reading without both dates says nothing about the server clock.
    if (model.SendTime == DateTime{} || model.ServerTime == DateTime{}) {
        return;
    }
    // Sent at 12:00:00.000, answered at 11:59:50.100 and received at 12:00:00.200, the round trip
    // is 200 ms and the server seems 10100 ms behind. Less half the trip, the offset is 10000 ms.
    const double roundTrip = duration<double, std::milli>(model.RecieveTime - model.SendTime).count();
    const double behind = duration<double, std::milli>(model.RecieveTime - model.ServerTime).count();
    // At receipt the server clock has moved on by half the round trip since it answered, so that
    // half is taken off the offset.
    serverDiff = TimeSpan{static_cast<TimeSpan::rep>(std::llround(behind - 0.5 * roundTrip))};
}

DateTime DateUtils::GetServerNowTime() const
{
    return platform::device::LocalClock::Now() - serverDiff;
}

DateTime DateUtils::ConvertServerToLocalDateTime(DateTime serverIncomingDateTime) const
{
    return serverIncomingDateTime + serverDiff;
}

bool DateUtils::IsPastDate(DateTime dateToCheck) const
{
    return GetServerNowTime() > dateToCheck;
}

// Both sides are cut to whole days, so an earlier hour of today is not a past day.
bool DateUtils::IsAPastDay(DateTime dateToCheck) const
{
    return floor<days>(dateToCheck) < floor<days>(GetServerNowTime());
}

bool DateUtils::IsToday(DateTime dateToCheck) const
{
    return floor<days>(dateToCheck) == floor<days>(GetServerNowTime());
}

// Compares times of day only, so the start is taken to be today.
int DateUtils::CompareToLiveMatchTimeRange(TimeSpan timeToCheck) const
{
    const DateTime now = GetServerNowTime();
    const TimeSpan nowOfDay = now - floor<days>(now);
    const int liveMinutes = Core::configuration ? Core::configuration->GetLiveMinutesToFinish() : 0;
    if (timeToCheck > nowOfDay) {
        return 1;
    }
    // The live window has one minute on top of the configured length. With 90 minutes at 20:00, a
    // start at 18:30 is live and one at 18:29 is over.
    if (timeToCheck <= nowOfDay - minutes(liveMinutes + 1)) {
        return -1;
    }
    return 0;
}

int DateUtils::CompareToLiveMatchTimeRange(DateTime dateToCheck) const
{
    // The day is settled first, because the overload called last sees no date.
    if (IsAPastDay(dateToCheck)) {
        return -1;
    }
    if (!IsToday(dateToCheck)) {
        return 1;
    }
    return CompareToLiveMatchTimeRange(TimeSpan{dateToCheck - floor<days>(dateToCheck)});
}

// Reads the device's UTC clock; serverDiff plays no part.
double DateUtils::GetNowInMilliseconds() const
{
    return static_cast<double>(platform::device::LocalClock::UtcNow().time_since_epoch().count());
}
