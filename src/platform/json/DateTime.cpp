/*
 * Converts between the server's fixed-width date text and a local time point. Parsing checks the
 * length, the separators, the digits and then the ranges, in that order, because the later steps
 * index the text at fixed positions. Formatting writes the long form, which parsing accepts.
 */
#include "platform/json/DateTime.h"

#include <cstdio>

namespace platform::json {

namespace {

// The caller must make sure that at + count lies within the text. Signs and blanks are refused,
// and "07" gives 0 * 10 + 7 = 7. On failure `out` holds the digits read so far.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out)
{
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::optional<DateTime> ParseDateTime(std::string_view text)
{
    constexpr std::size_t SHORT_LENGTH = 19; // yyyy-MM-dd HH:mm:ss
    constexpr std::size_t LONG_LENGTH = 23;  // yyyy-MM-dd HH:mm:ss.fff
    if (text.size() != SHORT_LENGTH && text.size() != LONG_LENGTH) {
        return std::nullopt;
    }
    if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':'
        || (text.size() == LONG_LENGTH && text[19] != '.')) {
        return std::nullopt;
    }
    // The short form leaves millisecond at 0.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day)
        || !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second)
        || (text.size() == LONG_LENGTH && !ReadDigits(text, 20, 3, millisecond))) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
        std::chrono::day{static_cast<unsigned>(day)}};
    // date.ok() refuses days such as 2023-02-30, but chrono counts year 0 as valid, hence the test
    // of its own. Hour 24 and second 60 are refused too.
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return std::chrono::local_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute}
    + std::chrono::seconds{second} + std::chrono::milliseconds{millisecond};
}

std::string FormatDateTime(DateTime value)
{
    // Rounding down, not towards zero, keeps the time of day non-negative before 1970: one
    // millisecond before the epoch gives 1969-12-31 23:59:59.999.
    const auto days = std::chrono::floor<std::chrono::days>(value);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss time{value - days};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d.%03d", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
        static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
        static_cast<int>(time.subseconds().count()));
    return text;
}

} // namespace platform::json
