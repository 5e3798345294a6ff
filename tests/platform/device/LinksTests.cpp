/*
 * Checks which addresses Links accepts for opening, and that OpenUrl refuses the others with an
 * error.
 */
#include "platform/device/Links.h"

#include <gtest/gtest.h>

namespace {

TEST(LinksTest, OnlyWebAndMailAddressesAreOpened)
{
    // The scheme is matched without regard to case, and a scheme alone is not enough: "https:" and
    // "mailto:" name nothing to open.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.test/privacy", true},
        {"HTTP://example.test", true},
        {"mailto:team@example.test", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https:", false},
        {"https:/x", false},
        {"mailto:", false},
        {"", false},
    };
    for (const auto& [url, openable] : cases) {
        EXPECT_EQ(platform::device::Links::IsOpenableUrl(url), openable) << url;
    }
    // OpenUrl applies the rule itself, so callers needn't ask first.
    const auto refused = platform::device::Links::OpenUrl("file:///etc/passwd");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.GetError().message.find("file:///etc/passwd"), std::string::npos) << refused.GetError().message;
}

} // namespace
