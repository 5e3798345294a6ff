#pragma once

#include "platform/text/FormatArg.h"

#include <chrono>
#include <functional>

namespace platform::device {

// The device's wall clock, read in the device's own time zone. Tests pin it to a value of their
// own so that anything measured against the device clock is repeatable.
class LocalClock {
public:
    using Source = std::function<platform::text::DateTime()>;

    // Callable from any thread.
    static platform::text::DateTime Now();
    static std::chrono::sys_time<std::chrono::milliseconds> UtcNow();
    // An empty source restores the device clock.
    static void SetSource(Source source);
};

} // namespace platform::device
