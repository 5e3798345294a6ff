#pragma once

#include "core/events/Subscription.h"
#include "core/time/DateTime.h"

#include <memory>

namespace EventSystems {
namespace DataReceived {
struct TimeSynchronizationReceived;
}
} // namespace EventSystems

class ServerTimeModel;

// The server clock: one offset between the device clock and the server's, measured by every time
// synchronisation, and the date questions answered against server now.
class DateUtils {
public:
    using TimeSpan = platform::text::TimeSpan;

    // What to add to a server time to get local time; kept across Core resets.
    static inline TimeSpan serverDiff{0};

    // Listens for time synchronisations on the bus of the moment.
    DateUtils();
    DateUtils(const DateUtils&) = delete;
    DateUtils& operator=(const DateUtils&) = delete;

    void OnTimeSynchReceived(const EventSystems::DataReceived::TimeSynchronizationReceived& received);
    static void ApplyTimeSynch(const ServerTimeModel& model);

    DateTime GetServerNowTime() const;
    DateTime ConvertServerToLocalDateTime(DateTime serverIncomingDateTime) const;
    bool IsPastDate(DateTime dateToCheck) const;
    bool IsAPastDay(DateTime dateToCheck) const;
    bool IsToday(DateTime dateToCheck) const;
    // 1 not yet started, 0 live, -1 over.
    int CompareToLiveMatchTimeRange(DateTime dateToCheck) const;
    int CompareToLiveMatchTimeRange(TimeSpan timeToCheck) const;
    double GetNowInMilliseconds() const;

private:
    EventSystems::Subscription timeSynchronizationReceived;
};
