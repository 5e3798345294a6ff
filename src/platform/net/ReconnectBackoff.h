#pragma once

#include <chrono>

namespace platform::net {

// The wait before a reconnection attempt: doubling from `first` up to `longest`, spread by up to
// `jitter` of itself either way, so that many clients losing one server do not return at once.
struct ReconnectBackoff {
    std::chrono::milliseconds first{1000};
    std::chrono::milliseconds longest{5000};
    double factor = 2.0;
    double jitter = 0.5;

    // `attempt` counts from 1; `random` is uniform in [0, 1).
    std::chrono::milliseconds Delay(int attempt, double random) const;
};

} // namespace platform::net
