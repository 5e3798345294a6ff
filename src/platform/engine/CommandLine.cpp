/*
 * Turns the program's arguments into a CommandLine, or into a failure whose text names the first
 * wrong argument, and builds the help text. Parse copies the arguments into writable strings, lets
 * getopt_long walk them against the FLAGS table, and checks each value as it comes, so nothing
 * after the first mistake is looked at. FlagName and Needs turn flag numbers back into words for
 * the messages. getopt keeps its position in global variables, which Parse resets on entry.
 */
#include "platform/engine/CommandLine.h"

#include <charconv>
#include <getopt.h>

namespace platform::engine {

namespace {

// Long flags without a short form have values above any character.
enum Flag : int { HELP = 'h', VERSION = 256, FRAMES, SCREENSHOT, SCREENSHOTS, OFFSCREEN, LOG_LEVEL };

// A new flag needs a row here, a case in Parse and a line in Usage, and one in Needs if it takes a
// value. The row of nulls ends the table for getopt_long.
constexpr option FLAGS[] = {
    {"help", no_argument, nullptr, HELP},
    {"version", no_argument, nullptr, VERSION},
    {"frames", required_argument, nullptr, FRAMES},
    {"screenshot", required_argument, nullptr, SCREENSHOT},
    {"screenshots", required_argument, nullptr, SCREENSHOTS},
    {"offscreen", no_argument, nullptr, OFFSCREEN},
    {"log-level", required_argument, nullptr, LOG_LEVEL},
    {nullptr, 0, nullptr, 0},
};

// Finds the long name by number, so 257 gives "--frames" and 'h' gives "--help" rather than "-h".
// A number outside the table is taken as a short flag's character: 'x' gives "-x".
std::string FlagName(int value)
{
    for (const option& flag : FLAGS) {
        // The closing row has a null name, which must not reach the string concatenation.
        if (flag.name != nullptr && flag.val == value) {
            return std::string("--") + flag.name;
        }
    }
    return std::string("-") + static_cast<char>(value);
}

// What a flag needs, for the message when its value is missing.
std::string_view Needs(int flag)
{
    switch (flag) {
    case FRAMES:
        return "a number of frames";
    case SCREENSHOT:
        return "the path of the PNG to write";
    case SCREENSHOTS:
        return "the folder to write the pictures into";
    default:
        return "a level: error, warning, info or debug";
    }
}

} // namespace

platform::Result<CommandLine> CommandLine::Parse(const std::vector<std::string_view>& arguments)
{
    using Parsed = platform::Result<CommandLine>;
    // getopt wants writable C strings and a program name in front.
    std::vector<std::string> texts{"club-client"};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of texts, so texts must not grow or change from here
    // until parsing is done.
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(texts.size());

    CommandLine parsed;
    // "+": the first argument that is no flag ends the flags; ":": a missing value is told apart.
    // Zero starts getopt afresh, and its own messages are ours to write.
    optind = 0;
    opterr = 0;
    for (int flag; (flag = getopt_long(argc, argv.data(), "+:h", FLAGS, nullptr)) != -1;) {
        if (flag == '?') {
            // A known long flag that was given a value it does not take, as in "--offscreen=1",
            // leaves its number in optopt. For an unknown long flag optopt is 0, and the text is
            // taken from argv instead.
            if (optopt != 0 && std::string_view(argv[optind - 1]).starts_with("--")) {
                return Parsed::Fail(FlagName(optopt) + " takes no value");
            }
            const std::string named = optopt != 0 ? FlagName(optopt) : std::string(argv[optind - 1]);
            return Parsed::Fail("unknown argument \"" + named + "\"");
        }
        // A value that is another flag ("--screenshot --offscreen") is a missing value.
        const std::string_view value = optarg != nullptr ? optarg : "";
        // With "--screenshot --offscreen" getopt takes "--offscreen" as the path and reports
        // SCREENSHOT, so the flag itself is the one lacking a value. On ':' the number is in
        // optopt. The joined form is held to the same rule: "--screenshot=--a" is refused too.
        if (flag == ':' || value.starts_with("--")) {
            const int missing = flag == ':' ? optopt : flag;
            return Parsed::Fail(FlagName(missing) + " needs " + std::string(Needs(missing)));
        }
        switch (flag) {
        case HELP:
            parsed.help = true;
            break;
        case VERSION:
            parsed.version = true;
            break;
        case FRAMES: {
            long frames = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), frames);
            // All the text must be used up: "12x" stops at the x and fails, as do "", "0", "-3"
            // and a number too large for a long.
            if (error != std::errc() || end != value.data() + value.size() || frames < 1) {
                return Parsed::Fail("--frames takes a whole number above zero, not \"" + std::string(value) + "\"");
            }
            parsed.frames = frames;
            break;
        }
        case SCREENSHOT:
        case SCREENSHOTS:
            // "--screenshot=" arrives here as an empty value, which getopt does not count as
            // missing.
            if (value.empty()) {
                return Parsed::Fail(FlagName(flag) + " needs " + std::string(Needs(flag)));
            }
            (flag == SCREENSHOT ? parsed.screenshotPath : parsed.screenshotsFolder) = value;
            break;
        case OFFSCREEN:
            parsed.offscreen = true;
            break;
        case LOG_LEVEL:
            parsed.logLevel = platform::log::PlatformLog::ParseLevel(value);
            // An empty optional means that ParseLevel did not know the word; a successful parse
            // therefore leaves logLevel empty only when the flag was not given.
            if (!parsed.logLevel) {
                return Parsed::Fail(
                    "--log-level takes error, warning, info or debug, not \"" + std::string(value) + "\"");
            }
            break;
        default:
            return Parsed::Fail("unknown argument \"" + std::string(argv[optind - 1]) + "\"");
        }
    }
    // Since "+" keeps getopt from reordering, optind is also the index in texts of the first
    // argument left over. A lone "--" is skipped by getopt, so "-- a" reports "a".
    if (optind < argc) {
        return Parsed::Fail(
            "unexpected argument \"" + texts[static_cast<std::size_t>(optind)] + "\"; the client takes flags only");
    }
    return parsed;
}

std::string CommandLine::Usage(std::string_view program)
{
    const std::string name(program);
    return "Usage: " + name + " [OPTION]...\n"
        + "Runs the football club-management game in a window, or off-screen where there is no display.\n"
          "\n"
          "  -h, --help             show this help and end\n"
          "      --version          show the version and end\n"
          "      --frames=N         end after N frames (a whole number above zero)\n"
          "      --offscreen        draw off-screen even where there is a display\n"
          "      --screenshot=PATH  write a frame to the PNG file PATH: the last of --frames, else the first\n"
          "      --screenshots=DIR  write DIR/loading.png and DIR/main.png during the start-up, then end\n"
          "      --log-level=LEVEL  log only messages of LEVEL and above: error, warning, info (the\n"
          "                         default) or debug; CLUB_LOG_LEVEL sets it too\n"
          "      --                 end of the flags\n"
          "\n"
          "A flag's value may follow it after \"=\" or as the next argument. In the window the mouse is\n"
          "the finger, the wheel scrolls and Escape is the back key.\n"
          "\n"
          "Environment: CLUB_CLIENT_SETTINGS (the settings file), CLUB_ASSETS_DIR (the game's files),\n"
          "CLUB_LOG_LEVEL, and XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and XDG_STATE_HOME.\n"
          "Exit status: 0 when done, 1 when it cannot start or a picture cannot be written, 2 for\n"
          "wrong arguments.\n";
}

} // namespace platform::engine
