/*
 * Checks the lines PlatformLog writes to standard error: their time and level prefix, the escaping
 * of control characters and the filtering by level. Line is tested directly with a fixed time,
 * while Write is tested by capturing standard error and removing the prefix through Message. The
 * level is shared by the whole process, so the test that changes it puts the earlier one back.
 */
#include "platform/log/PlatformLog.h"

#include "support/LogAssertions.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace platform::log {
namespace {

using namespace std::chrono_literals;

// The line's time and level stand before the message; the message itself is as it was given.
std::string Message(const std::string& line)
{
    // An unchanged line means no prefix was found; the text returned then differs from what the
    // callers expect, so the comparison fails and shows the line.
    const std::string message = LoggedMessages(line);
    return message != line ? message : "no time and level in: " + line;
}

// Outside text reaches log lines (user ids, server messages, file names): whatever it holds, a
// message is one line and sends nothing to the terminal.
TEST(PlatformLogTest, AMessageIsOneLineWithItsControlCharactersEscaped)
{
    struct Case {
        std::string message;
        std::string line;
    };
    // The length 8 keeps the nul and what follows it. The split literals stop a hex escape from
    // taking in the next letter, since a and c are hex digits. C2 85 and C2 9B encode control
    // characters and are escaped, but C2 A0, just past that range, stays, as does a C2 with
    // nothing after it.
    const std::vector<Case> cases{
        {"[UserManagerImpl] State changed. Signed in ../../../../x\r\n",
            "[UserManagerImpl] State changed. Signed in ../../../../x\\r\\n\n"},
        {"[API] Answer: {\n  \"team\": 1\n}", "[API] Answer: {\\n  \"team\": 1\\n}\n"},
        {std::string("nul\0here", 8), "nul\\x00here\n"},
        {"tab\tand bell\a", "tab\\tand bell\\x07\n"},
        {"\x1b[2Jcleared\x7f", "\\x1b[2Jcleared\\x7f\n"},
        {"next line\xc2\x85"
         "and \xc2\x9b"
         "csi",
            "next line\\u0085and \\u009bcsi\n"},
        {"caf\xc3\xa9 \xc2\xa0 M\xc3\xbcnchen \xe2\x82\xac", "caf\xc3\xa9 \xc2\xa0 M\xc3\xbcnchen \xe2\x82\xac\n"},
        {"ends in a lone \xc2", "ends in a lone \xc2\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        PlatformLog::Write(PlatformLog::Kind::WARNING, c.message);
        const std::string line = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Message(line), c.line);
        EXPECT_NE(line.find(" warning: "), std::string::npos) << line;
    }
}

TEST(PlatformLogTest, ALineHoldsTheLocalTimeToTheMillisecondAndTheLevel)
{
    {
        ScopedEnv zone("TZ", "UTC");
        // The C library may keep the zone it read earlier; tzset makes it read TZ again.
        tzset();
        // 2024-05-01 09:30:00 UTC, and a quarter of a second.
        const auto at = std::chrono::system_clock::time_point(1714555800s) + 250ms;
        EXPECT_EQ(PlatformLog::Line(PlatformLog::Kind::LOG, "[Loading] Setup localization...", at),
            "2024-05-01 09:30:00.250 info: [Loading] Setup localization...\n");
        EXPECT_EQ(PlatformLog::Line(PlatformLog::Kind::DEBUG, "x", at + 5ms), "2024-05-01 09:30:00.255 debug: x\n");
        // Going back 251 ms from .250 crosses into the previous second, giving 29:59 and .999. An
        // empty message still leaves the space after the colon.
        EXPECT_EQ(PlatformLog::Line(PlatformLog::Kind::ERROR, "", at - 251ms), "2024-05-01 09:29:59.999 error: \n");
    }
    // Called after the block so that zone is already destroyed and TZ is read as its destructor
    // left it.
    tzset();
}

TEST(PlatformLogTest, TheLevelLeavesOutWhatIsLessImportant)
{
    const PlatformLog::Kind before = PlatformLog::Level();
    EXPECT_EQ(before, PlatformLog::Kind::LOG) << "info is the default";
    const struct {
        std::string_view level;
        std::string written;
    } cases[] = {
        {"debug", "debug info warning error "},
        {"info", "info warning error "},
        {"warning", "warning error "},
        {"error", "error "},
    };
    for (const auto& c : cases) {
        const auto level = PlatformLog::ParseLevel(c.level);
        ASSERT_TRUE(level) << c.level;
        PlatformLog::SetLevel(*level);
        testing::internal::CaptureStderr();
        for (const auto kind :
            {PlatformLog::Kind::DEBUG, PlatformLog::Kind::LOG, PlatformLog::Kind::WARNING, PlatformLog::Kind::ERROR}) {
            // Each message is its own level's name, so the captured text tells which levels got
            // through.
            PlatformLog::Write(kind, PlatformLog::LevelName(kind));
        }
        std::string words;
        std::string captured = testing::internal::GetCapturedStderr();
        // Takes one line at a time off the front, strips its prefix and turns its line feed into a
        // space; at level warning the two lines left become "warning error ".
        for (std::size_t end; (end = captured.find('\n')) != std::string::npos; captured.erase(0, end + 1)) {
            words += Message(captured.substr(0, end + 1));
            words.back() = ' ';
        }
        EXPECT_EQ(words, c.written) << c.level;
    }
    PlatformLog::SetLevel(before);
    // Names must match exactly: another case, a short form or a trailing space is refused.
    for (const auto name : {"", "warn", "INFO", "verbose", "info "}) {
        EXPECT_FALSE(PlatformLog::ParseLevel(name)) << name;
    }
}

} // namespace
} // namespace platform::log
