#pragma once

#include <cstdint>
#include <string>

namespace platform::text {

// A finite number as decimal digits: value = 0.d1d2d3... x 10^scale. The formatters round
// and lay out these digits, so every format sees the same digits for the same value.
struct DecimalDigits {
    std::string digits; // no leading or trailing zeros; empty for zero
    int scale = 0;
    bool negative = false;

    static DecimalDigits FromInteger(std::int64_t value);
    // Every digit of the binary value (0.1 gives 0.1000000000000000055511151231257827...).
    static DecimalDigits Exact(double value);
    // The fewest digits that read back as the same value.
    static DecimalDigits Shortest(double value);
    static DecimalDigits Shortest(float value);

    bool IsZero() const { return digits.empty(); }
    // Keeps the first `count` digits (count may be zero or negative), a tail of 5 or more
    // rounding away from zero.
    void RoundHalfUp(int count);
    // Same, but an exact tie (the dropped tail is exactly 5) goes to the even digit. Meant for
    // exact digits, where a tie is a real tie.
    void RoundHalfEven(int count);

private:
    void Round(int count, bool halfEven);
};

} // namespace platform::text
