#pragma once

#include <chrono>
#include <map>
#include <string>

// Named stopwatches that write their times as profiling lines (silent in production). Main
// thread only.
class CodeSpeedTracker {
public:
    static constexpr double TICKS_TO_NANOSECONDS = 100.0;
    static constexpr double NANOSECONDS_TO_MILISECONDS = 1000000.0;

    struct Stopwatch {
        std::chrono::steady_clock::time_point started;
        std::chrono::steady_clock::duration elapsed{};
        bool running = false;
    };

    static void StartTracking(const std::string& key);
    static void StopTrackingAndPrint(const std::string& key);

    static inline std::map<std::string, Stopwatch> trackingTimes;
};
