/*
 * Converts integers and floating-point values to a sign, a digit string and a decimal scale, and
 * rounds that form in decimal. The conversions print the magnitude with std::to_chars, which
 * ignores the locale, and parse the text back into digits and scale. Parsing and rounding both end
 * in the same normalization, and rounding depends on it to recognize ties.
 */
#include "platform/text/DecimalDigits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform::text {

namespace {

// Zero gets the single form of no digits and scale 0. The sign is left alone, so a negative value
// that rounds to zero remains negative.
void Normalize(DecimalDigits& number)
{
    const auto last = number.digits.find_last_not_of('0');
    number.digits.resize(last == std::string::npos ? 0 : last + 1);
    if (number.digits.empty()) {
        number.scale = 0;
    }
}

// Digits of a plain "123.456" or "0.00123" text.
void ReadFixed(DecimalDigits& number, std::string_view text)
{
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string all(whole);
    if (point != std::string_view::npos) {
        all.append(text.substr(point + 1));
    }
    const auto first = all.find_first_not_of('0');
    if (first == std::string::npos) {
        number.digits.clear();
        number.scale = 0;
        return;
    }
    number.digits = all.substr(first);
    // Leading zeros are dropped and lower the scale: "123.456" gives scale 3, and "0.00123" has
    // three of them after one integer digit, so 1 - 3 = -2.
    number.scale = static_cast<int>(whole.size()) - static_cast<int>(first);
    Normalize(number);
}

// Digits of a "1.2345e+02" text.
void ReadScientific(DecimalDigits& number, std::string_view text)
{
    const auto e = text.find('e');
    std::string mantissa(text.substr(0, e));
    if (const auto point = mantissa.find('.'); point != std::string::npos) {
        mantissa.erase(point, 1);
    }
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    number.digits = mantissa;
    // Scientific text has one digit before the point, the stored form none, hence the extra 1:
    // "1.2345e+02" becomes 0.12345 x 10^3.
    number.scale = exponent + 1;
    Normalize(number);
}

// A template so that std::to_chars sees the original type: the shortest text for a float has fewer
// digits than that of the same value as a double.
template <typename Floating>
DecimalDigits ShortestOf(Floating value)
{
    DecimalDigits number;
    number.negative = std::signbit(value);
    std::array<char, 40> buffer{};
    const auto result
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific);
    ReadScientific(number, std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
    return number;
}

} // namespace

DecimalDigits DecimalDigits::FromInteger(std::int64_t value)
{
    DecimalDigits number;
    number.negative = value < 0;
    // Unsigned complement plus one also yields the magnitude of the smallest 64-bit integer, which
    // has no positive signed counterpart.
    const std::uint64_t magnitude
        = number.negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    std::array<char, 24> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude).ptr;
    ReadFixed(number, std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
    return number;
}

DecimalDigits DecimalDigits::Exact(double value)
{
    DecimalDigits number;
    number.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        return number;
    }
    // A binary fraction m x 2^-k has exactly k decimals, so printing k decimals loses nothing.
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    // The power of two of the lowest set bit. For 0.75 the mantissa is 3 x 2^51 and the exponent
    // 0, so this is 0 - 53 + 51 = -2 and two decimals suffice.
    int lowestBit = exponent - 53 + std::countr_zero(mantissa);
    const int decimals = lowestBit < 0 ? -lowestBit : 0;
    // Up to 309 integer digits or 1074 decimals for the smallest subnormal.
    std::array<char, 1500> buffer{};
    const auto result
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed, decimals);
    ReadFixed(number, std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
    return number;
}

DecimalDigits DecimalDigits::Shortest(double value)
{
    return ShortestOf(value);
}

DecimalDigits DecimalDigits::Shortest(float value)
{
    return ShortestOf(value);
}

void DecimalDigits::RoundHalfUp(int count)
{
    Round(count, false);
}

void DecimalDigits::RoundHalfEven(int count)
{
    Round(count, true);
}

void DecimalDigits::Round(int count, bool halfEven)
{
    if (digits.empty() || count >= static_cast<int>(digits.size())) {
        return;
    }
    // Here the whole value is below a tenth of the last kept place, so it cannot round up.
    if (count < 0) {
        digits.clear();
        scale = 0;
        return;
    }
    const auto at = static_cast<std::size_t>(count);
    const char first = digits[at];
    bool up = first >= '5';
    // Since trailing zeros are never stored, a final '5' right after the kept digits is an exact
    // tie: 2.5 goes to 2 and 3.5 to 4. With no kept digit the neighbour counts as an even 0, so
    // 0.5 goes to 0.
    if (halfEven && first == '5' && digits.size() == at + 1) {
        up = at > 0 && (digits[at - 1] - '0') % 2 == 1;
    }
    digits.resize(at);
    if (up) {
        // The carry skips trailing nines, which would become zeros and are simply cut off: "1996"
        // kept to three digits becomes "2" at the same scale. If all kept digits are nines, or
        // none are kept, the result is a single 1 one place higher.
        std::size_t i = at;
        while (i > 0 && digits[i - 1] == '9') {
            --i;
        }
        if (i == 0) {
            digits.assign(1, '1');
            ++scale;
        } else {
            ++digits[i - 1];
            digits.resize(i);
        }
    }
    Normalize(*this);
}

} // namespace platform::text
