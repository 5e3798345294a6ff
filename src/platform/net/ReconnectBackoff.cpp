#include "platform/net/ReconnectBackoff.h"

#include <algorithm>
#include <cmath>

namespace platform::net {

std::chrono::milliseconds ReconnectBackoff::Delay(int attempt, double random) const
{
    const double longestMs = static_cast<double>(std::max(longest.count(), first.count()));
    // The power is cut early: a long outage must not overflow into a zero or negative wait.
    const int steps = std::clamp(attempt - 1, 0, 62);
    double ms = std::min(static_cast<double>(first.count()) * std::pow(std::max(factor, 1.0), steps), longestMs);
    const double spread = std::clamp(jitter, 0.0, 1.0) * ms;
    ms += (std::clamp(random, 0.0, 1.0) * 2.0 - 1.0) * spread;
    return std::chrono::milliseconds(static_cast<long long>(std::clamp(ms, 0.0, longestMs)));
}

} // namespace platform::net
