#pragma once

#include "core/time/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

// The text form of dates kept in preferences. Dates are written in one culture-independent form
// ("yyyy-MM-dd HH:mm:ss") so that a change of the device's language or region cannot make them
// unreadable; values written in the device culture's general form are still read.
class StoredDateFormat {
public:
    static std::string Format(DateTime value);
    static std::optional<DateTime> Parse(std::string_view text);

private:
    static std::optional<DateTime> ParseFixed(std::string_view text);
    static std::optional<DateTime> ParseCulture(std::string_view text);
};
