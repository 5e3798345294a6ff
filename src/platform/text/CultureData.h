#pragma once

#include <array>
#include <string>
#include <vector>

namespace platform::text {

// The conventions of one culture, copied out of ICU once so that formatting needs no ICU call.
// Date patterns use the same custom pattern syntax that callers pass to DateTimeFormatter.
struct CultureData {
    std::string name;

    std::string decimalSeparator;
    std::string groupSeparator;
    std::string negativeSign;
    std::string percentSymbol;
    std::string nanSymbol;
    std::string positiveInfinitySymbol;
    std::string negativeInfinitySymbol;
    // Digits per group from the decimal point outwards; the last size repeats, 0 stops grouping.
    std::vector<int> groupSizes;

    std::array<std::string, 12> monthNames;
    std::array<std::string, 12> monthGenitiveNames;
    std::array<std::string, 12> abbreviatedMonthNames;
    std::array<std::string, 12> abbreviatedMonthGenitiveNames;
    std::array<std::string, 7> dayNames; // Sunday first
    std::array<std::string, 7> abbreviatedDayNames;
    std::string amDesignator;
    std::string pmDesignator;
    std::string dateSeparator;
    std::string timeSeparator;

    std::string shortDatePattern;
    std::string longDatePattern;
    std::string shortTimePattern;
    std::string longTimePattern;
    std::string yearMonthPattern;
    std::string monthDayPattern;
};

} // namespace platform::text
