/*
 * Declares the clock that follows real time.
 */
#pragma once

#include "platform/engine/Clock.h"

#include <chrono>

namespace platform::engine {

class RealClock final : public Clock {
public:
    double Now() const override;
    void SleepUntil(double seconds) override;

private:
    // Zero point for both Now and SleepUntil; they must share it to agree on times.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

} // namespace platform::engine
