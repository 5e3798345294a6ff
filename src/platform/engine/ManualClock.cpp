/*
 * Keeps a hand-driven time that cannot go backwards: earlier wake-up times and negative steps are
 * ignored.
 */
#include "platform/engine/ManualClock.h"

namespace platform::engine {

void ManualClock::SleepUntil(double seconds)
{
    if (seconds > now) {
        now = seconds;
    }
}

void ManualClock::Advance(double seconds)
{
    if (seconds > 0.0) {
        now += seconds;
    }
}

} // namespace platform::engine
