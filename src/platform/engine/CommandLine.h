#pragma once

#include "platform/base/Result.h"
#include "platform/log/PlatformLog.h"

#include <optional>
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
    // Asked to print the help or the version and end.
    bool help = false;
    bool version = false;
    // The least important messages to log; none when not given.
    std::optional<platform::log::PlatformLog::Kind> logLevel;

    // The arguments after the program's name, GNU style ("--frames 5", "--frames=5", "-h", "--"
    // ends the flags); fails naming the first one that is wrong. Not thread-safe: it runs getopt.
    static platform::Result<CommandLine> Parse(const std::vector<std::string_view>& arguments);
    // The help text: one line for every flag.
    static std::string Usage(std::string_view program);
};

} // namespace platform::engine
