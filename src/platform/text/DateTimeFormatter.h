#pragma once

#include "platform/base/Result.h"

#include "platform/text/FormatArg.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

class Culture;

// Dates and durations in the .NET format-string language.
//
// Dates: the standard formats d D t T g G M m Y y s (an empty format is G), each from the
// culture's own patterns, and custom patterns of d M y h H m s f F t with ':' and '/' as the
// culture's separators, quoted or backslash-escaped literals and '%' for a lone letter.
// Eras, time zones (g K z) and unknown standard letters fail. Durations: only the
// constant form [-][d.]hh:mm:ss[.fffffff] (an empty format, "c", "t" or "T").
class DateTimeFormatter {
public:
    static Result<std::string> Format(const Culture& culture, DateTime value, std::string_view spec);
    static Result<std::string> Format(TimeSpan value, std::string_view spec);
};

} // namespace platform::text
