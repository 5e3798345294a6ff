/*
 * Pins down how Regex treats non-ASCII text, groups, replacement references, bad patterns and
 * runaway searches. The tests that check groups go through one helper, which turns a search into
 * nested lists with the whole match first in each. Error and replacement tests use Regex directly.
 */
#include "platform/text/Regex.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

using Groups = std::vector<std::optional<std::string>>;

// Takes the compiled value without checking it, so a pattern that is meant to fail must go to
// Regex::Compile instead.
std::vector<Groups> FindAll(const char* pattern, const char* text)
{
    std::vector<Groups> found;
    for (const Regex::Match& match : Regex::Compile(pattern).Value().FindAll(text)) {
        found.push_back(match.groups);
    }
    return found;
}

TEST(Regex, MatchesCodePointsNotBytes)
{
    EXPECT_EQ(
        FindAll("\\p{L}+", "\u00D1and\u00FA, \u00DCber!"), (std::vector<Groups>{{"\u00D1and\u00FA"}, {"\u00DCber"}}));
    EXPECT_EQ(
        FindAll("[a-zA-Z\u00F1\u00DC]+", "a\u00F1o \u00DCber"), (std::vector<Groups>{{"a\u00F1o"}, {"\u00DCber"}}));
    EXPECT_EQ(FindAll("^.$", "\u00F1"), (std::vector<Groups>{{"\u00F1"}}));
    EXPECT_TRUE(FindAll("[a-z]", "\u00F1").empty());
}

TEST(Regex, FindAllReportsGroupsThatTookNoPart)
{
    // The first match takes the branch without a colon, so its second group is unset, not empty.
    // `{count:}` gives no match: the dot would have to take the closing brace, and none is left
    // for the end.
    EXPECT_EQ(FindAll("\\{(count)(?:\\}|(?::(.[^}]*)\\}))", "{count} and {count:00}, {count:}"),
        (std::vector<Groups>{{"{count}", "count", std::nullopt}, {"{count:00}", "count", "00"}}));
}

TEST(Regex, ReplaceUsesGroupReferences)
{
    const Regex swap = Regex::Compile("(\\p{L})(\\d)").Value();
    EXPECT_EQ(swap.Replace("\u00F11\u00DC2", "$2$1"), "1\u00F12\u00DC");
    EXPECT_EQ(swap.Replace("\u00F11", "\\$"), "$");
    // A reference to a group the pattern lacks leaves the text unchanged.
    EXPECT_EQ(swap.Replace("\u00F11", "$5"), "\u00F11");
}

TEST(Regex, ABadPatternIsReportedNotThrown)
{
    const auto bad = Regex::Compile("{(a");
    EXPECT_FALSE(bad.Ok());
    EXPECT_NE(bad.GetError().message.find(" at offset "), std::string::npos) << bad.GetError().message;
    EXPECT_FALSE(Regex::Compile("[\\p{Nope}]").Ok());
    // Braces that other engines take as literals must be escaped here.
    EXPECT_FALSE(Regex::Compile("{(count)(?:}|(?::(.[^}]*)}))").Ok());
}

} // namespace
} // namespace platform::text

namespace {

using platform::text::Regex;

// Catastrophic backtracking ends at the time limit, counts as no match, and warns once.
TEST(Regex, APatternThatRunsOutOfTimeMatchesNothing)
{
    const auto regex = Regex::Compile("(a+)+$");
    ASSERT_TRUE(regex);
    // A run of 29 letters can be split among the repeats in 2^28 ways, and the final `!` makes
    // each of them fail.
    const std::string text = std::string(29, 'a') + "!";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(regex->FindAll(text).empty());
    EXPECT_EQ(regex->Replace(text, "x"), text);
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string warning = "ran out of time";
    ASSERT_NE(log.find(warning), std::string::npos) << log;
    // Both calls above hit the limit, so a second warning would show up here.
    EXPECT_EQ(log.find(warning, log.find(warning) + 1), std::string::npos) << log;

    // The limit leaves ordinary work alone.
    EXPECT_EQ(regex->FindAll(std::string(29, 'a')).size(), 1u);
}

} // namespace
