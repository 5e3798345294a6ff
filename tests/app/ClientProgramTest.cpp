/*
 * Starts the real client executable as a child process and judges it by its exit status and its
 * captured output. Run prepares a closed environment, waits for the end and returns both, with
 * status -1 when there is none to report. One test goes through a table of command lines; the
 * other installs the build into a temporary prefix, checks the installed files and runs the client
 * from there. Both need the executable or build folder named by the CLUB_ macros.
 */
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include "platform/device/AppInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::ChildProcess;

// A file that cannot be opened gives an empty text, not an error.
std::string Read(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The client's executable as a person starts it from a terminal without a display, in folders
// of its own.
class ClientProgramTest : public ::testing::Test {
protected:
    struct Ended {
        // Stays -1 when the client could not be started, a value that none of the tests expects,
        // so the caller's status check fails too.
        int status = -1;
        std::string output;
    };

    Ended Run(const fs::path& program, const std::vector<std::string>& arguments,
        std::map<std::string, std::string> environment = {})
    {
        ChildProcess::Options options;
        // Each run writes to a file of its own, output-1 first, so a later run in the same test
        // cannot overwrite or mix with an earlier one's output.
        options.output = root.Path() / ("output-" + std::to_string(++runs));
        // The four XDG folders lie in the test's temporary folder, so a run neither reads nor
        // changes the settings and data of whoever runs the tests.
        options.environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""},
            {"SDL_AUDIODRIVER", "dummy"}, {"CLUB_CLIENT_SETTINGS", ""}, {"CLUB_LOG_LEVEL", ""},
            {"XDG_CONFIG_HOME", (root.Path() / "config").string()}, {"XDG_DATA_HOME", (root.Path() / "data").string()},
            {"XDG_CACHE_HOME", (root.Path() / "cache").string()}, {"XDG_STATE_HOME", (root.Path() / "state").string()}};
        // Applied after the defaults, so a case can replace one of them or add a variable such as
        // CLUB_ASSETS_DIR while the others stay.
        for (auto& [name, value] : environment) options.environment[name] = value;
        std::vector<std::string> argv{program.string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        auto started = ChildProcess::Start(argv, options);
        EXPECT_TRUE(started) << started.GetError().message;
        // EXPECT does not leave the function, so the return is needed before the process is used.
        if (!started) return {};
        const auto status = started->Wait(60s);
        EXPECT_TRUE(status) << "it did not end";
        // The output is read only after the wait, when a client that ended has written everything.
        return {status.value_or(-1), Read(options.output)};
    }

    testsupport::TempFolder root{"client-program"};
    int runs = 0;
};

TEST_F(ClientProgramTest, ItsFlagsEndItWithTheConventionalStatus)
{
    // The statuses fall into three groups: 0 for help, version and a completed run, 1 when the
    // game's files cannot be read, and 2 for a command line that is not understood. Every case
    // needs at least one argument, because the loop looks at the last one.
    const struct {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        int status;
        std::vector<std::string> said;
    } cases[] = {
        {{"--help"}, {}, 0, {"Usage: club-client [OPTION]...", "--log-level=LEVEL", "Escape is the back key"}},
        {{"-h"}, {}, 0, {"--screenshots=DIR"}},
        {{"--version"}, {}, 0, {"club-client " + platform::device::AppInfo::Version() + "\n"}},
        {{"--frames"}, {}, 2, {"club-client: --frames needs a number of frames", "club-client --help"}},
        {{"--frames=0"}, {}, 2, {"whole number above zero"}},
        {{"--offscreen", "extra"}, {}, 2, {"unexpected argument \"extra\""}},
        {{"--fast"}, {}, 2, {"unknown argument \"--fast\""}},
        {{"--frames", "2"}, {{"CLUB_ASSETS_DIR", "/nonexistent/assets"}}, 1,
            {" error: club-client: cannot read the game's files in /nonexistent/assets"}},
        // No display and no picture asked for: it says so, and how to get one.
        {{"--frames=2", "--"}, {}, 0,
            {" warning: [UI] Drawing off-screen at 540x960 (no display", "--screenshot PATH or --screenshots DIR"}},
        {{"--frames", "2", "--log-level", "error"}, {}, 0, {}},
    };
    for (const auto& c : cases) {
        const std::string named = ::testing::PrintToString(c.arguments);
        const Ended ended = Run(CLUB_CLIENT_EXECUTABLE, c.arguments, c.environment);
        EXPECT_EQ(ended.status, c.status) << named << ":\n" << ended.output;
        // The texts are searched for anywhere in the output, so their order and whatever stands
        // around them do not matter. A case with no texts checks the status alone.
        for (const std::string& line : c.said) {
            EXPECT_NE(ended.output.find(line), std::string::npos) << named << " said:\n" << ended.output;
        }
        // Picks out the case that sets the log level to error; there the run must also leave out
        // its info lines.
        if (c.arguments.back() == "error") {
            EXPECT_EQ(ended.output.find(" info: "), std::string::npos) << ended.output;
        }
    }
}

// The installed client finds its files beside its own folder, not in the build; the desktop
// files pass the desktop's own checks.
TEST_F(ClientProgramTest, AnInstalledClientRunsAndItsDesktopFilesAreValid)
{
    const fs::path prefix = root.Path() / "prefix";
    // Installs from the finished build folder, so the project has to be built before this test
    // runs.
    const auto installed = ChildProcess::Run(
        {"cmake", "--install", CLUB_BUILD_DIR, "--prefix", prefix.string()}, ChildProcess::Options{}, 120s);
    // Everything below works on the installed files, so a failed installation ends the test here.
    ASSERT_TRUE(installed) << installed.GetError().message;

    const std::string id = CLUB_APP_ID;
    const fs::path share = prefix / "share";
    // These are expectations, not assertions, so one run names all the missing files. The desktop
    // file, the icon and the metainfo must carry the application id in their names.
    for (const fs::path& file : {prefix / "bin" / "club-client", share / "club-client/assets/Languages/en.json",
             share / "club-client/assets/Tutorial Initial/initial.json", share / "applications" / (id + ".desktop"),
             share / "icons/hicolor/scalable/apps" / (id + ".svg"), share / "metainfo" / (id + ".metainfo.xml"),
             share / "licenses/club-client/LICENSE"}) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }
    const auto desktop = ChildProcess::Run(
        {"desktop-file-validate", (share / "applications" / (id + ".desktop")).string()}, ChildProcess::Options{}, 30s);
    EXPECT_TRUE(desktop) << desktop.GetError().message;
    // The --no-net option keeps the check from depending on a network connection.
    const auto metainfo = ChildProcess::Run(
        {"appstreamcli", "validate", "--no-net", (share / "metainfo" / (id + ".metainfo.xml")).string()},
        ChildProcess::Options{}, 30s);
    EXPECT_TRUE(metainfo) << metainfo.GetError().message;

    // A status of 0 does not prove that a picture was made, since a run without a screenshot
    // option ends with 0 too; the file itself is therefore checked as well.
    const fs::path shot = root.Path() / "installed.png";
    const Ended ended = Run(prefix / "bin" / "club-client",
        {"--offscreen", "--frames=30", "--screenshot", shot.string()}, {{"CLUB_ASSETS_DIR", ""}});
    EXPECT_EQ(ended.status, 0) << ended.output;
    EXPECT_TRUE(fs::is_regular_file(shot)) << ended.output;
    EXPECT_EQ(ended.output.find("cannot read"), std::string::npos) << ended.output;
}

} // namespace
