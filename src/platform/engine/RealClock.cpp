/*
 * Measures and sleeps in seconds counted from the clock's construction, using the steady clock so
 * that system time changes have no effect.
 */
#include "platform/engine/RealClock.h"

#include <thread>

namespace platform::engine {

double RealClock::Now() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RealClock::SleepUntil(double seconds)
{
    auto wake = start
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    std::this_thread::sleep_until(wake);
}

} // namespace platform::engine
