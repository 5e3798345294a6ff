#include "platform/engine/CommandLine.h"

#include <charconv>

namespace platform::engine {

platform::Result<CommandLine> CommandLine::Parse(const std::vector<std::string_view>& arguments)
{
    using Parsed = platform::Result<CommandLine>;
    CommandLine parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A flag's value that is another flag ("--screenshot --offscreen") is a missing value.
        const bool hasValue = i + 1 < arguments.size() && !arguments[i + 1].starts_with("--");
        if (argument == "--frames") {
            if (!hasValue) {
                return Parsed::Fail("--frames needs a number of frames");
            }
            const std::string_view value = arguments[++i];
            long frames = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), frames);
            if (error != std::errc() || end != value.data() + value.size() || frames < 1) {
                return Parsed::Fail("--frames takes a whole number above zero, not \"" + std::string(value) + "\"");
            }
            parsed.frames = frames;
        } else if (argument == "--screenshot") {
            if (!hasValue || arguments[i + 1].empty()) {
                return Parsed::Fail("--screenshot needs the path of the PNG to write");
            }
            parsed.screenshotPath = arguments[++i];
        } else if (argument == "--screenshots") {
            if (!hasValue || arguments[i + 1].empty()) {
                return Parsed::Fail("--screenshots needs the folder to write the pictures into");
            }
            parsed.screenshotsFolder = arguments[++i];
        } else if (argument == "--offscreen") {
            parsed.offscreen = true;
        } else {
            return Parsed::Fail("unknown argument \"" + std::string(argument) + "\"");
        }
    }
    return parsed;
}

} // namespace platform::engine
