/*
 * Feeds argument lists to CommandLine::Parse and checks both outcomes of its result. When the
 * result tests true, the parsed fields are read through it; when it tests false,
 * GetError().message must quote or name the argument at fault. Two of the tests are tables, so a
 * new rule of the grammar is usually one more row, and the first row with the wrong outcome ends
 * its test through a fatal assertion. The usage text is checked separately, by searching it for
 * the spellings it must mention.
 */
#include "platform/engine/CommandLine.h"

#include <gtest/gtest.h>

namespace platform::engine {
namespace {

using platform::log::PlatformLog;

TEST(CommandLineTest, WellFormedArgumentsAreTaken)
{
    const struct {
        std::vector<std::string_view> arguments;
        // Rows without a frames flag expect -1, which stays distinct from a real count because 0
        // is refused as a value. When the flag is repeated the last one wins: "--frames 2
        // --frames=7" gives 7.
        long frames;
        std::string_view screenshot;
        std::string_view folder;
        bool offscreen;
    } cases[] = {
        {{}, -1, "", "", false},
        {{"--offscreen", "--frames", "30", "--screenshot", "/tmp/a b.png", "--screenshots", "/tmp/shots"}, 30,
            "/tmp/a b.png", "/tmp/shots", true},
        {{"--frames=5", "--screenshot=/tmp/x=y.png"}, 5, "/tmp/x=y.png", "", false},
        {{"--frames", "2", "--frames=7"}, 7, "", "", false},
        {{"--offscreen", "--"}, -1, "", "", true},
        {{
             "--",
         },
            -1, "", "", false},
        // A unique beginning of a flag stands for it, as in every GNU program.
        {{"--off", "--frame=3"}, 3, "", "", true},
        {{"--screenshot", "-"}, -1, "-", "", false},
    };
    for (const auto& c : cases) {
        const auto parsed = CommandLine::Parse(c.arguments);
        // Must be fatal: the checks below read fields through the result, which holds no options
        // when parsing failed.
        ASSERT_TRUE(parsed) << parsed.GetError().message;
        EXPECT_EQ(parsed->frames, c.frames);
        EXPECT_EQ(parsed->screenshotPath, c.screenshot);
        EXPECT_EQ(parsed->screenshotsFolder, c.folder);
        EXPECT_EQ(parsed->offscreen, c.offscreen);
        // No row asks for help, version or a log level, so these must keep their empty defaults
        // whatever else was parsed.
        EXPECT_FALSE(parsed->help || parsed->version || parsed->logLevel);
    }
}

TEST(CommandLineTest, HelpVersionAndLogLevelAreTaken)
{
    EXPECT_TRUE(CommandLine::Parse({"--help"})->help);
    EXPECT_TRUE(CommandLine::Parse({"-h"})->help);
    // A help flag still counts after other flags that were taken normally.
    EXPECT_TRUE(CommandLine::Parse({"--frames", "3", "-h"})->help);
    EXPECT_TRUE(CommandLine::Parse({"--version"})->version);
    // logLevel is empty unless given, as the first test checks, and compares equal to the kind
    // once set. Level names are matched in lower case: "INFO" is among the refused arguments
    // below.
    EXPECT_EQ(CommandLine::Parse({"--log-level", "debug"})->logLevel, PlatformLog::Kind::DEBUG);
    EXPECT_EQ(CommandLine::Parse({"--log-level=error"})->logLevel, PlatformLog::Kind::ERROR);
    const std::string usage = CommandLine::Usage("club-client");
    for (const char* flag : {"-h, --help", "--version", "--frames=N", "--offscreen", "--screenshot=PATH",
             "--screenshots=DIR", "--log-level=LEVEL", "  --  ", "CLUB_LOG_LEVEL"}) {
        // Searches for fragments rather than the whole text, so wording and layout may change as
        // long as these spellings remain. The flag is streamed to tell which one is missing.
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

TEST(CommandLineTest, WrongArgumentsAreNamed)
{
    const struct {
        std::vector<std::string_view> arguments;
        // A part of the message, not all of it. Escaped quotes in a row require the message to
        // quote the value, so "\"0\"" can't be met by a stray 0 elsewhere in the text, and "\"\""
        // shows that an empty value is reported as such.
        std::string_view named;
    } cases[] = {
        {{"--frames", "abc"}, "abc"},
        {{"--frames", "-1"}, "-1"},
        {{"--frames", "0"}, "\"0\""},
        {{"--frames=0"}, "\"0\""},
        {{"--frames", "12x"}, "12x"},
        {{"--frames", "99999999999999999999"}, "99999999999999999999"},
        {{"--frames"}, "--frames needs"},
        {{"--frames="}, "\"\""},
        {{"--screenshot"}, "--screenshot needs"},
        {{"--screenshots"}, "--screenshots needs"},
        {{"--screenshots", ""}, "--screenshots needs"},
        {{"--screenshot="}, "--screenshot needs"},
        {{"--screenshot", "--offscreen"}, "--screenshot needs"},
        {{"--screenshots", "--frames", "3"}, "--screenshots needs"},
        {{"--frames", "--offscreen"}, "--frames needs"},
        {{"--screenshot=--x.png"}, "--screenshot needs"},
        {{"--log-level"}, "--log-level needs"},
        {{"--log-level", "verbose"}, "\"verbose\""},
        {{"--log-level", "INFO"}, "\"INFO\""},
        {{"--offscreen", "--fast"}, "\"--fast\""},
        {{"--offscreen=yes"}, "--offscreen takes no value"},
        {{"--help=1"}, "--help takes no value"},
        // Ambiguous: --screenshot or --screenshots.
        {{"--screen", "x"}, "\"--screen\""},
        {{"-x"}, "\"-x\""},
        {{"-hq"}, "\"-q\""},
        {{"frames=3"}, "frames=3"},
        {{"--offscreen", "--", "--frames", "3"}, "\"--frames\""},
        {{"-"}, "\"-\""},
    };
    for (const auto& c : cases) {
        const auto parsed = CommandLine::Parse(c.arguments);
        // Fatal because GetError is read next. The expected fragment identifies the row that was
        // wrongly accepted.
        ASSERT_FALSE(parsed) << c.named;
        EXPECT_NE(parsed.GetError().message.find(c.named), std::string::npos) << parsed.GetError().message;
    }
}

} // namespace
} // namespace platform::engine
