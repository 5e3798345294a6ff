/*
 * Checks number formatting through tables of culture, value, format and expected text. Standard
 * formats such as "F2" and custom ones such as "0.00" round by different rules, so the same value
 * can give different text, and separate tests pin each rule down. The type of the value matters as
 * well, because a float, a double and an integer carry different precision. A format that does not
 * apply gives a failure, written as an empty optional.
 */
#include "platform/text/Culture.h"
#include "platform/text/NumberFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

namespace platform::text {
namespace {

// The empty code means the invariant culture, which Create would refuse.
Culture Make(const char* code)
{
    return code[0] ? Culture::Create(code).Value() : Culture::Invariant();
}

struct Case {
    const char* culture; // "" is the invariant culture
    // The variant keeps the value's own type. Storing everything as double would lose the short
    // text of a float and the exactness of large integers.
    std::variant<std::int64_t, double, float> value;
    const char* spec;
    std::optional<std::string> expected;
};

void Check(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        const Culture culture = Make(c.culture);
        const auto actual
            = std::visit([&](auto value) { return NumberFormatter::Format(culture, value, c.spec); }, c.value);
        EXPECT_EQ(actual ? std::optional(actual.Value()) : std::nullopt, c.expected)
            << "culture '" << c.culture << "' spec '" << c.spec << "' value index " << c.value.index();
    }
}

TEST(NumberFormatter, GroupAndDecimalSeparatorsFollowTheCulture)
{
    // The expected texts spell out the no-break spaces that French and European Portuguese use
    // between groups, since they look like plain spaces but do not compare equal to them.
    Check({
        {"en-US", 1234.5, "N2", "1,234.50"},
        {"de-DE", 1234.5, "N2", "1.234,50"},
        // ICU leaves a four-digit Spanish number ungrouped; N groups it regardless.
        {"es-ES", 1234.5, "N2", "1.234,50"},
        {"fr-FR", 1234.5, "N2", "1\u202F234,50"},
        {"it-IT", 1234.5, "N2", "1.234,50"},
        {"pt-PT", 1234.5, "N2", "1\u00A0234,50"},
        {"pt-BR", 1234.5, "N2", "1.234,50"},
        {"", 1234.5, "N2", "1,234.50"},
        {"en-US", std::int64_t{1234567}, "N0", "1,234,567"},
        {"de-DE", -1234567.891, "N0", "-1.234.568"},
        {"en-US", 999.5, "N0", "1,000"},
        {"de-DE", 1.5, "F2", "1,50"},
        {"fr-FR", 3.456, "F2", "3,46"},
        {"it-IT", 7.25, "0.#", "7,3"},
        {"pt-PT", 1234.5, "0,0.0", "1\u00A0234,5"},
        {"es-ES", 0.5, "G", "0,5"},
    });
}

TEST(NumberFormatter, StandardFormatsRoundTheExactValueTiesToEven)
{
    // Rounding looks at the exact binary value. 1.005 is stored slightly below itself and gives
    // "1.00". A real tie goes to the even digit: 0.125 becomes "0.12" and 0.375 becomes "0.38".
    // The sign stays even when the digits round to zero, as in "-0.00".
    Check({
        {"", 2.675, "F2", "2.67"}, // the double is 2.67499999...
        {"", 2.345, "F2", "2.35"}, // the double is 2.34500000...02
        {"", 1.005, "F2", "1.00"},
        {"", 0.125, "F2", "0.12"},
        {"", 0.375, "F2", "0.38"},
        {"", 2.5, "F0", "2"},
        {"", 3.5, "F0", "4"},
        {"", 1.15, "N1", "1.1"},
        {"", 9.996, "F2", "10.00"},
        {"", 12.0, "F", "12.00"},
        {"", 27.04f, "F1", "27.0"},
        {"", 0.0, "F2", "0.00"},
        {"", -0.001, "F2", "-0.00"},
        {"", -2.5, "F0", "-2"},
        {"", std::int64_t{-42}, "F1", "-42.0"},
        {"", std::int64_t{5}, "D3", "005"},
        {"", std::int64_t{-5}, "D3", "-005"},
        {"", std::int64_t{1234}, "D", "1234"},
        {"", std::numeric_limits<std::int64_t>::min(), "D", "-9223372036854775808"},
    });
}

TEST(NumberFormatter, GeneralFormatIsTheShortestRoundTripText)
{
    // The shortest digits that read back as the same value depend on the type: 0.1f is "0.1", but
    // widened to double it needs "0.10000000149011612". The switch to an exponent depends on it
    // too: a double of 1e16 is still written out, while a float of 1e10 is not. A lower-case "g"
    // gives a lower-case exponent.
    Check({
        {"", 1.5, "G", "1.5"},
        {"", 1.5, "", "1.5"},
        {"", 0.1f, "G", "0.1"},
        {"", static_cast<double>(0.1f), "G", "0.10000000149011612"},
        {"", 1.0 / 3.0, "", "0.3333333333333333"},
        {"", 1e16, "", "10000000000000000"},
        {"", 1e17, "", "1E+17"},
        {"", 0.0001, "", "0.0001"},
        {"", 0.00001, "g", "1e-05"},
        {"", -0.0, "", "-0"},
        {"", 1e10f, "", "1E+10"},
        {"", 1234.5678, "G6", "1234.57"},
        {"", std::int64_t{12345678901}, "", "12345678901"},
        {"", std::int64_t{-7}, "G", "-7"},
    });
}

TEST(NumberFormatter, CustomFormatsRoundHalfAwayFromZeroAfterFifteenDigits)
{
    // The value is first cut to 15 significant digits, then rounded with halves away from zero. So
    // 1.005 becomes a true tie and gives "1.01", where "F2" gives "1.00". Commas after the last
    // digit place divide by a thousand each: 1234567890 with two of them is 1234.57, shown as
    // "1,235". Extra digits go to the first place, and literals stay between the places, as in
    // "12-34".
    Check({
        {"", 7.25, "0.#", "7.3"},
        {"", 7.0, "0.#", "7"},
        {"", 70.0f, "0.#", "70"},
        {"", 0.0, "0.#", "0"},
        {"", 1.005, "0.00", "1.01"},
        {"", 0.1 + 0.2, "0.################", "0.3"},
        // A float keeps 7 digits; widened to double it would show 1.00.
        {"", 1.005f, "0.00", "1.01"},
        {"", static_cast<double>(1.005f), "0.00", "1.00"},
        {"", 5.25, "0,0.0", "05.3"},
        {"", 1234.5, "0,0.0", "1,234.5"},
        {"", 1234567.0, "#,##0", "1,234,567"},
        {"", std::int64_t{1234567890}, "#,##0,,", "1,235"},
        {"", std::int64_t{1234}, "0.#", "1234"},
        {"", std::int64_t{7}, "00", "07"},
        {"", std::int64_t{123}, "00", "123"},
        {"", std::int64_t{-3}, "00", "-03"},
        {"", 0.256, "0.0%", "25.6%"},
        {"", 0.0, "#", ""},
        {"", -0.01, "0.#", "-0"},
        {"", std::int64_t{-4}, "0,", "0"},
        {"", std::int64_t{5}, "0' pts'", "5 pts"},
        {"", std::int64_t{5}, "\\#0", "#5"},
        {"", 12.5, "0.00 M", "12.50 M"},
        {"", std::int64_t{1234}, "00-00", "12-34"},
    });
}

TEST(NumberFormatter, NonFiniteValuesUseTheCultureSymbols)
{
    // These values ignore the number format and take the culture's own symbol, so "N2" adds no
    // decimals to the infinity sign.
    Check({
        {"", std::nan(""), "F2", "NaN"},
        {"", std::numeric_limits<double>::infinity(), "0.#", "Infinity"},
        {"", -std::numeric_limits<float>::infinity(), "", "-Infinity"},
        {"de-DE", std::numeric_limits<double>::infinity(), "N2", "\u221E"},
    });
}

TEST(NumberFormatter, FormatsItCannotApplyGiveNothing)
{
    // "D2" is refused for the double 2.5, since D takes integers only. Sections split by ";",
    // exponents, an open quote and a final backslash fail the whole format rather than being
    // printed as they stand.
    Check({
        {"", 5.0, "C2", std::nullopt},
        {"", 5.0, "P", std::nullopt},
        {"", std::int64_t{5}, "X", std::nullopt},
        {"", 2.5, "D2", std::nullopt},
        {"", 5.0, "F100", std::nullopt},
        {"", 5.0, "0;(0)", std::nullopt},
        {"", 5.0, "0.0E+0", std::nullopt},
        {"", 5.0, "0'unclosed", std::nullopt},
        {"", 5.0, "0\\", std::nullopt},
    });
}

} // namespace
} // namespace platform::text
