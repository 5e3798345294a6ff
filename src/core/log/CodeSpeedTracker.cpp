/*
 * Measures named stretches of code on the steady clock, which changes of the system time do not
 * affect. Start and stop are paired by their key.
 */
#include "core/log/CodeSpeedTracker.h"

#include "core/log/Log.h"

#include <cstdio>

void CodeSpeedTracker::StartTracking(const std::string& key)
{
    Log::Profile("[CodeSpeedTracker]\nStart tracking time for " + key);
    // Starting a key again replaces its stopwatch, so the earlier time is lost.
    trackingTimes[key] = Stopwatch{std::chrono::steady_clock::now(), {}, true};
}

void CodeSpeedTracker::StopTrackingAndPrint(const std::string& key)
{
    const auto found = trackingTimes.find(key);
    if (found == trackingTimes.end()) {
        Log::DebugInfo("[CodeSpeedTracker]\nStop tracking a non-existing key: " + key);
        return;
    }
    Stopwatch& watch = found->second;
    // A second stop without a new start prints the same time again.
    if (watch.running) {
        watch.elapsed += std::chrono::steady_clock::now() - watch.started;
        watch.running = false;
    }
    // A tick is 100 ns.
    const double ticks = double(std::chrono::duration_cast<std::chrono::nanoseconds>(watch.elapsed).count()) / 100.0;
    // For example, 2.5 ms is 25000 ticks; times 100, divided by 1000000, gives 2.5.
    const double milliseconds = ticks * TICKS_TO_NANOSECONDS / NANOSECONDS_TO_MILISECONDS;
    char text[32];
    std::snprintf(text, sizeof text, "%g", milliseconds);
    Log::Profile("[CodeSpeedTracker]\nExecution time for " + key + " is " + text + " ms");
}
