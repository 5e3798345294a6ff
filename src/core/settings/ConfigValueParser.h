#pragma once

#include <chrono>
#include <optional>
#include <string_view>

// Reads the texts the remote-configuration service hands over, in the invariant culture.
class ConfigValueParser {
public:
    // Any number style: surrounding blanks, a sign, thousands separators, a decimal point and an
    // exponent; the value must be whole and fit an int.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    // [-]d or [-][d.]hh:mm[:ss[.fff]], surrounded by blanks at most ("2:00:00" is two hours).
    static std::optional<std::chrono::milliseconds> ParseTimeSpan(std::string_view text);
};
