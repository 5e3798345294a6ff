#pragma once

#include "platform/text/FormatArg.h"

// A calendar date and time to the millisecond, without a time zone: server times and local times
// are both plain calendar values.
using DateTime = platform::text::DateTime;

inline constexpr DateTime DATE_TIME_MIN_VALUE{std::chrono::local_days{std::chrono::year{1} / 1 / 1}};
