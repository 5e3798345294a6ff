/*
 * Tables of texts with the value that ConfigValueParser should read from each, for integers,
 * decimals and time spans. A text that cannot be read, or whose value does not fit the type, gives
 * an empty optional and not a zero or a clamped number.
 */
#include "core/settings/ConfigValueParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace std::chrono_literals;

TEST(ConfigValueParserTest, IntegersAcceptEveryInvariantNumberStyle)
{
    // What counts is the value, not the spelling: "2.0" and "1.5E1" are whole (2 and 15), while
    // "2.5" and "1e-1" are refused. The smallest int is written as -2147483647 - 1 because the
    // literal 2147483648 does not fit an int.
    const struct {
        std::string text;
        std::optional<int> expected;
    } cases[] = {
        {"3", 3},
        {" 1", 1},
        {"1 ", 1},
        {"+7", 7},
        {"-12", -12},
        {"1,000", 1000},
        {"2.0", 2},
        {"2.5", std::nullopt},
        {"1e3", 1000},
        {"1.5E1", 15},
        {"1e-1", std::nullopt},
        {"0.0", 0},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", -2147483647 - 1},
        {"", std::nullopt},
        {"true", std::nullopt},
        {"1a", std::nullopt},
        {",1", std::nullopt},
        {"1e", std::nullopt},
        {"1e400", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigValueParser::ParseInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(ConfigValueParserTest, DecimalsReadInTheInvariantCulture)
{
    // In "0,5" the separator is dropped, leaving 05, hence 5. "1e99" is beyond the range of a
    // float and is refused, not read as infinity.
    const struct {
        std::string text;
        std::optional<float> expected;
    } cases[] = {
        {"0.01", 0.01F},
        {" 1", 1.0F},
        {"-0.5", -0.5F},
        {"1,000.5", 1000.5F},
        {"2e-1", 0.2F},
        {".5", 0.5F},
        // A comma is a thousands separator in the invariant culture, never a decimal point.
        {"0,5", 5.0F},
        {"abc", std::nullopt},
        {"1e99", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigValueParser::ParseFloat(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(ConfigValueParserTest, TimeSpans)
{
    // A lone number counts days, so "3" is 72 hours; two parts are hours and minutes; a number
    // before a dot is days, so "1.02:03:04.5" is 26 h 3 min 4.5 s. Hours stop at 23 and minutes at
    // 59, so "24:00" and "1:60" are refused.
    const struct {
        std::string text;
        std::optional<std::chrono::milliseconds> expected;
    } cases[] = {
        {"2:00:00", 2h},
        {"0:30", 30min},
        {"1.02:03:04.5", std::chrono::milliseconds(24h + 2h + 3min + 4s + 500ms)},
        {"3", std::chrono::milliseconds(72h)},
        {"-0:01", -1min},
        {" 1:00 ", 1h},
        {"24:00", std::nullopt},
        {"1:60", std::nullopt},
        {"two hours", std::nullopt},
        {"", std::nullopt},
        {"1:", std::nullopt},
    };
    for (const auto& c : cases) {
        // The quotes in the message make an empty text or a leading space visible when a case
        // fails.
        EXPECT_EQ(ConfigValueParser::ParseTimeSpan(c.text), c.expected) << '"' << c.text << '"';
    }
}
