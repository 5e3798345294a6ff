#pragma once

#include <chrono>

namespace platform::text {

// A calendar date and time to the millisecond with no time zone attached: server times and local
// times are both plain calendar readings, and which one a value is stays the caller's knowledge.
using DateTime = std::chrono::local_time<std::chrono::milliseconds>;
using TimeSpan = std::chrono::milliseconds;

} // namespace platform::text
