#pragma once

#include "platform/text/DateTime.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform::json {

// A server date and time is the server's wall-clock reading; turning it into local time is the
// server clock's business.
using DateTime = platform::text::DateTime;

// Reads "yyyy-MM-dd HH:mm:ss.fff" or "yyyy-MM-dd HH:mm:ss" exactly: no blanks, no zone, a real
// calendar date. Any other text gives no value.
std::optional<DateTime> ParseDateTime(std::string_view text);

// Writes "yyyy-MM-dd HH:mm:ss.fff".
std::string FormatDateTime(DateTime value);

} // namespace platform::json
