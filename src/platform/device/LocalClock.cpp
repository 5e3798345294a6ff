/*
 * Local time comes from the pinned source if there is one, else from the system clock; UTC time is
 * not affected by the pin.
 */
#include "platform/device/LocalClock.h"

#include <ctime>
#include <mutex>

namespace platform::device {

namespace {

std::mutex sourceMutex;
LocalClock::Source pinned;

platform::text::DateTime DeviceNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Shifts the UTC instant by the zone's offset at that moment: 12:00:00.250 with 7200 seconds
    // becomes 14:00:00.250.
    const auto sinceEpoch
        = std::chrono::floor<std::chrono::milliseconds>(now.time_since_epoch()) + std::chrono::seconds{local.tm_gmtoff};
    return platform::text::DateTime{sinceEpoch};
}

} // namespace

platform::text::DateTime LocalClock::Now()
{
    // The source runs under this lock, so it must not call Now or SetSource itself.
    std::lock_guard lock(sourceMutex);
    return pinned ? pinned() : DeviceNow();
}

std::chrono::sys_time<std::chrono::milliseconds> LocalClock::UtcNow()
{
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

void LocalClock::SetSource(Source source)
{
    std::lock_guard lock(sourceMutex);
    pinned = std::move(source);
}

} // namespace platform::device
