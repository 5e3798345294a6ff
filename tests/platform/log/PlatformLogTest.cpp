#include "platform/log/PlatformLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::log {
namespace {

// Outside text reaches log lines (user ids, server messages, file names): whatever it holds, a
// message is one line and sends nothing to the terminal.
TEST(PlatformLogTest, AMessageIsOneLineWithItsControlCharactersEscaped)
{
    struct Case {
        std::string message;
        std::string line;
    };
    const std::vector<Case> cases{
        {"[UserManagerImpl] State changed. Signed in ../../../../x\r\n",
            "warning: [UserManagerImpl] State changed. Signed in ../../../../x\\r\\n\n"},
        {std::string("nul\0here", 8), "warning: nul\\x00here\n"},
        {"tab\tand bell\a", "warning: tab\\tand bell\\x07\n"},
        {"\x1b[2Jcleared\x7f", "warning: \\x1b[2Jcleared\\x7f\n"},
        {"next line\xc2\x85"
         "and \xc2\x9b"
         "csi",
            "warning: next line\\u0085and \\u009bcsi\n"},
        {"caf\xc3\xa9 \xc2\xa0 M\xc3\xbcnchen \xe2\x82\xac",
            "warning: caf\xc3\xa9 \xc2\xa0 M\xc3\xbcnchen \xe2\x82\xac\n"},
        {"ends in a lone \xc2", "warning: ends in a lone \xc2\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        PlatformLog::Write(PlatformLog::Kind::WARNING, c.message);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

} // namespace
} // namespace platform::log
