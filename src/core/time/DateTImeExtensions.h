#pragma once

#include "core/time/DateTime.h"

#include <string>
#include <string_view>

// Display texts of times: countdowns of a remaining span, and server dates in local time.
class DateTImeExtensions {
public:
    using TimeSpan = platform::text::TimeSpan;

    // "05:03", "02:05:03", "1 day 03:04:05" or, up to 48 h, "27:04:05"; only the day label for
    // more than one day when asked. Negative parts show as zero.
    static std::string ToDisplayableString(TimeSpan time, bool showUpTo48h, bool showOnlyDaysLabel);
    // The server date in local time, formatted in the device's culture.
    static std::string ToDisplayableString(DateTime serverDateTime, std::string_view dateFormat, bool roundMinutes);
};
