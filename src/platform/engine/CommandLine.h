#pragma once

#include "platform/base/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {

// What the client was asked to do by its arguments.
struct CommandLine {
    // The frames to run before ending, or -1 to run until asked to quit.
    long frames = -1;
    std::string screenshotPath;
    // A folder for a picture of the loading screen and one of the main screen; the client ends
    // once the second is written.
    std::string screenshotsFolder;
    bool offscreen = false;

    static constexpr std::string_view USAGE
        = "usage: club-client [--frames N] [--screenshot PATH] [--screenshots DIR] [--offscreen]";

    // The arguments after the program's name; fails naming the first one that is wrong.
    static platform::Result<CommandLine> Parse(const std::vector<std::string_view>& arguments);
};

} // namespace platform::engine
