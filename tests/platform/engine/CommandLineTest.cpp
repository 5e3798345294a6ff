#include "platform/engine/CommandLine.h"

#include <gtest/gtest.h>

namespace platform::engine {
namespace {

TEST(CommandLineTest, WellFormedArgumentsAreTaken)
{
    const auto parsed = CommandLine::Parse(
        {"--offscreen", "--frames", "30", "--screenshot", "/tmp/a b.png", "--screenshots", "/tmp/shots"});
    ASSERT_TRUE(parsed) << parsed.GetError().message;
    EXPECT_EQ(parsed->frames, 30);
    EXPECT_EQ(parsed->screenshotPath, "/tmp/a b.png");
    EXPECT_EQ(parsed->screenshotsFolder, "/tmp/shots");
    EXPECT_TRUE(parsed->offscreen);
    const auto none = CommandLine::Parse({});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->frames, -1);
}

TEST(CommandLineTest, WrongArgumentsAreNamed)
{
    const struct {
        std::vector<std::string_view> arguments;
        std::string_view named;
    } cases[] = {
        {{"--frames", "abc"}, "abc"},
        {{"--frames", "-1"}, "-1"},
        {{"--frames", "0"}, "\"0\""},
        {{"--frames", "12x"}, "12x"},
        {{"--frames", "99999999999999999999"}, "99999999999999999999"},
        {{"--frames"}, "--frames"},
        {{"--screenshot"}, "--screenshot"},
        {{"--screenshots"}, "--screenshots"},
        {{"--screenshots", ""}, "--screenshots"},
        {{"--screenshot", "--offscreen"}, "--screenshot needs"},
        {{"--screenshots", "--frames", "3"}, "--screenshots needs"},
        {{"--frames", "--offscreen"}, "--frames needs"},
        {{"--offscreen", "--fast"}, "--fast"},
        {{"frames=3"}, "frames=3"},
    };
    for (const auto& c : cases) {
        const auto parsed = CommandLine::Parse(c.arguments);
        ASSERT_FALSE(parsed) << c.named;
        EXPECT_NE(parsed.GetError().message.find(c.named), std::string::npos) << parsed.GetError().message;
    }
}

} // namespace
} // namespace platform::engine
