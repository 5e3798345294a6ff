#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform::json {

// A server date and time to the millisecond. It carries no time zone: the value is the server's
// wall-clock reading, kept on the system clock's epoch so that dates compare and subtract as
// plain durations. Turning it into local time is the server clock's business.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// Reads "yyyy-MM-dd HH:mm:ss.fff" or "yyyy-MM-dd HH:mm:ss" exactly: no blanks, no zone, a real
// calendar date. Any other text gives no value.
std::optional<DateTime> ParseDateTime(std::string_view text);

// Writes "yyyy-MM-dd HH:mm:ss.fff".
std::string FormatDateTime(DateTime value);

}  // namespace platform::json
