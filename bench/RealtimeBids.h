#pragma once

#include "platform/engine/Application.h"
#include "support/DeliveryQueue.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <string>

#include <time.h>

// What the benchmarks of bids streamed from the fake realtime database share: the clocks and
// memory they read, the bid other clubs write, and the main thread running what was delivered.
namespace realtimebids {

inline double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

inline long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    return 0;
}

inline nlohmann::json Bid(int club, int hardCoins)
{
    const std::string n = std::to_string(club);
    return {{"team_id", "club-" + n}, {"user_id", "user-" + n}, {"user_picture", "https://pictures.test/" + n},
        {"user_name", "Manager " + n}, {"hard_coins", hardCoins}, {"soft_coins", 0.25}};
}

// Runs delivered work, and frames of no length for what the client posts to the main-thread
// queue, until `heard` reaches `count`; the main thread's time doing it. `wakes` counts the
// rounds that found delivered work.
inline double HearUntil(testsupport::DeliveryQueue& queue, platform::engine::Application& app, const long& heard,
    long count, std::chrono::seconds wait = std::chrono::seconds(10), long* wakes = nullptr)
{
    double spent = 0;
    const auto bound = std::chrono::steady_clock::now() + wait;
    while (heard < count && std::chrono::steady_clock::now() < bound) {
        queue.WaitForTasks(1, std::chrono::milliseconds(2));
        const double start = ThreadMilliseconds();
        if (queue.RunPending() > 0 && wakes != nullptr) ++*wakes;
        app.RunFrame(0.0f);
        spent += ThreadMilliseconds() - start;
    }
    return spent;
}

} // namespace realtimebids
