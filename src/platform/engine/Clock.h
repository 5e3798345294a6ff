#pragma once

namespace platform::engine {

// Seconds since the clock was made. Frame pacing sleeps through the clock, so a manual clock
// makes even the paced loop deterministic.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
    virtual void SleepUntil(double seconds) = 0;
};

} // namespace platform::engine
