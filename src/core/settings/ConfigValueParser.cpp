/*
 * Turns configuration texts into numbers and time spans without using the process locale,
 * returning nothing for text that does not fit. ParseInt and ParseFloat share Split, which checks
 * the syntax and separates the digits; each then builds its own value from them. ParseTimeSpan has
 * its own left-to-right reader that consumes the text field by field. The functions keep no state,
 * so calls are independent.
 */
#include "core/settings/ConfigValueParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits stay text, so splitting loses no precision and cannot overflow. "-1,250.5e2" gives
// negative, "1250", "5" and 2.
struct Number {
    bool negative = false;
    std::string integral;
    std::string fraction;
    long exponent = 0;
};

// Splits a number written in any invariant style into its digits; rejects anything else.
std::optional<Number> Split(std::string_view text)
{
    text = Trim(text);
    Number number;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        number.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::size_t at = 0;
    // A comma is dropped wherever it follows a first digit; group sizes are not checked. "1,000"
    // and "10,00" both read as 1000, while ",5" is refused.
    while (at < text.size() && (IsDigit(text[at]) || (text[at] == ',' && !number.integral.empty()))) {
        if (text[at] != ',') {
            number.integral.push_back(text[at]);
        }
        ++at;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) {
            number.fraction.push_back(text[at++]);
        }
    }
    // One side of the point may be empty, as in "5." or ".5", but not both.
    if (number.integral.empty() && number.fraction.empty()) {
        return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            negativeExponent = text[at] == '-';
            ++at;
        }
        const std::size_t exponentStart = at;
        while (at < text.size() && IsDigit(text[at])) {
            // Stops the exponent growing once it has six digits, so it cannot overflow. The
            // remaining digits are still consumed, which keeps the syntax check at the end valid.
            if (number.exponent < 100000) {
                number.exponent = number.exponent * 10 + (text[at] - '0');
            }
            ++at;
        }
        if (at == exponentStart) {
            return std::nullopt;
        }
        if (negativeExponent) {
            number.exponent = -number.exponent;
        }
    }
    // Left-over text refuses the whole value, so "30s" is not read as 30.
    if (at != text.size()) {
        return std::nullopt;
    }
    return number;
}

} // namespace

std::optional<int> ConfigValueParser::ParseInt(std::string_view text)
{
    const auto number = Split(text);
    if (!number) {
        return std::nullopt;
    }
    // Shift the decimal point by the exponent; every digit left behind it must be zero.
    std::string digits = number->integral + number->fraction;
    const bool allZero = digits.find_first_not_of('0') == std::string::npos;
    // The number of digits before the point after applying the exponent. "2.50e1" has digits "250"
    // and 1 + 1 = 2, so the whole part is "25" and the rest "0": the result is 25. "1.5" leaves a
    // 5 behind and is refused.
    const long pointAt = static_cast<long>(number->integral.size()) + number->exponent;
    // Zero is settled before the range check below, which would refuse "0e-5" or "0e99".
    if (allZero) {
        return 0;
    }
    // At or below 0 the non-zero value is smaller than one, so it is not whole. The upper bound
    // keeps a huge exponent from padding the text with that many zeros.
    if (pointAt <= 0 || pointAt > 40) {
        return std::nullopt;
    }
    // "3e2" has one digit but needs three, so it becomes "300".
    if (static_cast<std::size_t>(pointAt) > digits.size()) {
        digits.append(static_cast<std::size_t>(pointAt) - digits.size(), '0');
    }
    const std::string whole = digits.substr(0, static_cast<std::size_t>(pointAt));
    if (digits.find_first_not_of('0', static_cast<std::size_t>(pointAt)) != std::string::npos) {
        return std::nullopt;
    }
    long long value = 0;
    for (const char c : whole) {
        value = value * 10 + (c - '0');
        // Checked after each digit so that value cannot overflow. The extra 1 lets 2147483648
        // through for the negative case; the final range check refuses it when positive.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) {
            return std::nullopt;
        }
    }
    if (number->negative) {
        value = -value;
    }
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<float> ConfigValueParser::ParseFloat(std::string_view text)
{
    const auto number = Split(text);
    if (!number) {
        return std::nullopt;
    }
    // Rebuilds the number without sign or commas, since from_chars takes neither a leading plus
    // nor separators. "+1,250.5" becomes "1250.5e0"; the minus is applied at the end.
    std::string plain = (number->integral.empty() ? "0" : number->integral) + "." + number->fraction + "e"
        + std::to_string(number->exponent);
    float value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A value too large for a float, such as "1e99", is refused instead of becoming infinity.
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return number->negative ? -value : value;
}

std::optional<std::chrono::milliseconds> ConfigValueParser::ParseTimeSpan(std::string_view text)
{
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // Takes up to maxDigits digits off the front of text and fails if there are none. Digits
    // beyond the limit stay in text and make a later check fail.
    auto readNumber = [&text](long long& out, std::size_t maxDigits) {
        std::size_t count = 0;
        out = 0;
        while (count < text.size() && IsDigit(text[count]) && count < maxDigits) {
            out = out * 10 + (text[count] - '0');
            ++count;
        }
        text.remove_prefix(count);
        return count > 0;
    };
    long long first = 0;
    // Eight digits of days are at most about 8.6e15 milliseconds, well within 64 bits.
    if (!readNumber(first, 8)) {
        return std::nullopt;
    }
    long long days = 0;
    long long hours = 0;
    long long minutes = 0;
    long long seconds = 0;
    long long millis = 0;
    // A lone number means days, so "2" is two days and "2:00" two hours.
    if (text.empty()) {
        days = first;
    } else {
        // A point after the first number makes it days: "1.02:30" is one day, two hours and thirty
        // minutes.
        if (text.front() == '.') {
            days = first;
            text.remove_prefix(1);
            if (!readNumber(hours, 2)) {
                return std::nullopt;
            }
        } else {
            hours = first;
        }
        if (text.empty() || text.front() != ':') {
            return std::nullopt;
        }
        text.remove_prefix(1);
        if (!readNumber(minutes, 2)) {
            return std::nullopt;
        }
        if (!text.empty() && text.front() == ':') {
            text.remove_prefix(1);
            if (!readNumber(seconds, 2)) {
                return std::nullopt;
            }
            if (!text.empty() && text.front() == '.') {
                text.remove_prefix(1);
                std::size_t digits = 0;
                long long scale = 100;
                // Up to seven fraction digits are accepted, but only three count: scale goes 100,
                // 10, 1 and then 0. ".25" gives 250 and ".1239" gives 123.
                while (digits < text.size() && IsDigit(text[digits]) && digits < 7) {
                    millis += (text[digits] - '0') * scale;
                    scale /= 10;
                    ++digits;
                }
                if (digits == 0) {
                    return std::nullopt;
                }
                text.remove_prefix(digits);
            }
        }
        // Fields do not carry over: "24:00" is refused and has to be written "1.00:00".
        if (!text.empty() || hours > 23 || minutes > 59 || seconds > 59) {
            return std::nullopt;
        }
    }
    const auto span = std::chrono::days(days) + std::chrono::hours(hours) + std::chrono::minutes(minutes)
        + std::chrono::seconds(seconds) + std::chrono::milliseconds(millis);
    const auto total = std::chrono::duration_cast<std::chrono::milliseconds>(span);
    return negative ? -total : total;
}
