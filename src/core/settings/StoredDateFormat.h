#pragma once

#include "core/time/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

// The text form of dates kept in preferences. Dates are written in one culture-independent form
// to the millisecond ("yyyy-MM-dd HH:mm:ss.fff", the server's own), so that a change of the
// device's language or region cannot make them unreadable and a stored server date compares equal
// to the server's; the form without milliseconds and the device culture's general form, both
// written by earlier versions, are still read.
class StoredDateFormat {
public:
    static std::string Format(DateTime value);
    static std::optional<DateTime> Parse(std::string_view text);

private:
    static std::optional<DateTime> ParseCulture(std::string_view text);
};
