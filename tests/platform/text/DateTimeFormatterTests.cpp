/*
 * Formats fixed moments and durations and compares the text for several cultures. A pattern of one
 * letter selects a culture's standard form, while longer ones are read piece by piece. A pattern
 * that cannot be applied must fail, which the tables write as an empty optional. Durations have a
 * separate overload that is tested with the constant form "c".
 */
#include "platform/text/Culture.h"
#include "platform/text/DateTimeFormatter.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::text {
namespace {

using namespace std::chrono;

// The empty code needs its own branch because Create refuses it. Other codes must be known, since
// the result is used unchecked.
Culture Make(const char* code)
{
    return code[0] ? Culture::Create(code).Value() : Culture::Invariant();
}

// Wednesday 5 June 2024, 14:07:09.045.
const DateTime AFTERNOON = local_days{2024y / 6 / 5} + 14h + 7min + 9s + 45ms;

// Rows that leave out the last member use AFTERNOON.
struct Case {
    const char* culture;
    const char* spec;
    std::optional<std::string> expected;
    DateTime value = AFTERNOON;
};

TEST(DateTimeFormatter, CustomAndStandardPatterns)
{
    // A lone "d" is the short date, "06/05/2024", while "%d" is the custom day number, "5".
    // Fractions are cut, not rounded: 45 ms under "ff" gives "04". "FFF" drops trailing zeros, and
    // the point with them when nothing is left.
    const std::vector<Case> cases = {
        {"en-US", "dd/MM/yyyy", "05/06/2024"},
        // "/" and ":" stand for the culture's own separators.
        {"de-DE", "dd/MM/yyyy", "05.06.2024"},
        {"de-DE", "dd'/'MM", "05/06"},
        {"en-US", "HH:mm", "14:07"},
        {"en-US", "h:mm tt", "2:07 PM"},
        {"es-ES", "h:mm tt", "2:07 p.\u00A0m."},
        {"en-US", "h:mm t", "2:07 P", local_days{2024y / 6 / 5} + 14h + 7min},
        {"en-US", "hh:mm tt", "12:00 AM", local_days{2024y / 6 / 5}},
        {"", "yyyy'-'MM'-'dd HH':'mm':'ss'.'fff", "2024-06-05 14:07:09.045"},
        {"", "HH:mm:ss.FFF", "14:07:09.045"},
        {"", "HH:mm:ss.FFF", "14:07:09", local_days{2024y / 6 / 5} + 14h + 7min + 9s},
        {"", "ss.ff", "09.04"},
        {"", "d M yy y", "5 6 24 24"},
        {"", "%d", "5"},
        {"", "\\d\\a\\y d", "day 5"},
        {"en-US", "ddd dddd MMM MMMM", "Wed Wednesday Jun June"},
        {"es-ES", "dddd d 'de' MMMM", "mi\u00E9rcoles 5 de junio"},
        {"it-IT", "d MMM", "5 giu"},
        {"en-US", "y", "June 2024"},
        {"de-DE", "y", "Juni 2024"},
        {"es-ES", "y", "junio de 2024"},
        {"fr-FR", "Y", "juin 2024"},
        {"it-IT", "y", "giugno 2024"},
        {"pt-PT", "y", "junho de 2024"},
        {"pt-BR", "y", "junho de 2024"},
        {"", "y", "2024 June"},
        {"en-US", "d", "6/5/2024"},
        {"de-DE", "d", "05.06.2024"},
        {"fr-FR", "d", "05/06/2024"},
        {"", "d", "06/05/2024"},
        {"en-US", "t", "2:07 PM"},
        {"de-DE", "T", "14:07:09"},
        {"de-DE", "D", "Mittwoch, 5. Juni 2024"},
        {"en-US", "M", "June 5"},
        {"en-US", "g", "6/5/2024 2:07 PM"},
        {"en-US", "", "6/5/2024 2:07:09 PM"},
        {"", "s", "2024-06-05T14:07:09"},
        {"", "Q", std::nullopt},
        {"", "HH:mm z", std::nullopt},
        {"", "'unclosed", std::nullopt},
        {"", "HH\\", std::nullopt},
        {"", "ffffffff", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto actual = DateTimeFormatter::Format(Make(c.culture), c.value, c.spec);
        // A failed result becomes an empty optional, so one comparison covers both the expected
        // text and the expected failure.
        EXPECT_EQ(actual ? std::optional(actual.Value()) : std::nullopt, c.expected)
            << "culture '" << c.culture << "' spec '" << c.spec << "'";
    }
}

TEST(DateTimeFormatter, DurationsInTheConstantForm)
{
    // Days appear only when there are some, set off by a point, and a fraction always has seven
    // digits. The sign goes in front of the whole: -90 s is "-00:01:30".
    const std::vector<std::pair<TimeSpan, std::string>> cases = {
        {0ms, "00:00:00"},
        {5min + 3s, "00:05:03"},
        {days{1} + 2h + 3min + 4s + 500ms, "1.02:03:04.5000000"},
        {-90s, "-00:01:30"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(DateTimeFormatter::Format(value, "c").ValueOr("(failed)"), expected);
    }
    const auto custom = DateTimeFormatter::Format(1s, "hh\\:mm");
    ASSERT_FALSE(custom.Ok());
    // The error must quote the refused pattern, so that the faulty text can be found.
    EXPECT_NE(custom.GetError().message.find("'hh\\:mm'"), std::string::npos) << custom.GetError().message;
}

} // namespace
} // namespace platform::text
