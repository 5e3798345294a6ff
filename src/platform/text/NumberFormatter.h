#pragma once

#include "platform/base/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

class Culture;

// Numbers in the .NET format-string language, with the culture's separators.
//
// Standard formats: F, N, G (any type) and D (integers), each with an optional precision of
// up to 99; an empty format is G. Custom formats: 0 # . , % with quoted or backslash-escaped
// literals, one section. Anything else (C, E, P, X, sections, exponents, a D on a
// fraction) fails, and the caller shows its text as it is.
//
// Rounding follows modern .NET: F, N and G with a precision round the exact binary value,
// an exact tie going to the even digit (2.675 is 2.67499999... so "F2" gives 2.67; 0.125
// gives 0.12). Custom formats first cut a double to 15 significant digits (a float to 7) and
// then round half away from zero (7.25 "0.#" gives 7.3, 1.005 "0.00" gives 1.01). G without
// a precision is the shortest text that reads back as the same value. A negative value keeps
// its sign when it rounds to zero (-0.001 "F2" gives -0.00).
class NumberFormatter {
public:
    static Result<std::string> Format(const Culture& culture, std::int64_t value, std::string_view spec);
    static Result<std::string> Format(const Culture& culture, double value, std::string_view spec);
    static Result<std::string> Format(const Culture& culture, float value, std::string_view spec);
};

} // namespace platform::text
