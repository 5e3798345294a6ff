#pragma once

#include "platform/engine/Clock.h"

namespace platform::engine {

// Time moves only when told to; sleeping jumps straight to the wake-up time.
class ManualClock final : public Clock {
public:
    double Now() const override { return now; }
    void SleepUntil(double seconds) override;
    void Advance(double seconds);

private:
    double now = 0.0;
};

} // namespace platform::engine
