#include "support/ChildProcess.h"
#include "support/Screenshots.h"

#include "core/theme/Palette.h"
#include "platform/device/AppInfo.h"
#include "platform/render/Color.h"
#include "platform/render/Image.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <poll.h>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::render::Color;
using platform::render::Image;
using testsupport::ChildProcess;

// A colour seen through a black layer of `alpha`, as the renderer blends it.
constexpr Color Dimmed(Color seen, std::uint8_t alpha)
{
    const auto channel = [alpha](std::uint8_t c) { return std::uint8_t((c * (255 - alpha) + 127) / 255); };
    return {channel(seen.r), channel(seen.g), channel(seen.b), 255};
}

// The colours the client draws the parts with that the player taps or that show where he is.
constexpr Color CONTINUE = Palette::ACCEPT;
constexpr Color FRAME = Palette::FOCUS;
// The squad page under the tutorial's dimmed layer.
constexpr Color DIMMED_SQUAD_PAGE = Dimmed(Palette::SQUAD_PAGE, Palette::TUTORIAL_SCRIM.a);

struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < x0; }
    bool operator==(const Box&) const = default;
    int CentreX() const { return (x0 + x1) / 2; }
    int CentreY() const { return (y0 + y1) / 2; }
};

// The box around every pixel of exactly this colour; y grows downwards, as in the window.
Box Around(const Image& image, Color color)
{
    Box box{image.Width(), image.Height(), -1, -1};
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Color c = image.At(x, y);
            if (c.r != color.r || c.g != color.g || c.b != color.b) continue;
            box.x0 = std::min(box.x0, x);
            box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x);
            box.y1 = std::max(box.y1, y);
        }
    }
    return box;
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A window dump of xwd: a header of 32-bit fields, the window's name, a colour table and the
// pixels. Only the 32-bit true- and direct-colour pictures an X server of 24 bits gives are read.
std::optional<Image> ReadXwd(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 100) return std::nullopt;
    const auto field = [&bytes](int index) { return BigEndian(bytes, std::size_t(index) * 4); };
    const std::uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5),
                        byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    const std::size_t pixels = std::size_t(headerSize) + std::size_t(colours) * 12;
    if (format != 2 || bitsPerPixel != 32 || width == 0 || height == 0 || width > 4096 || height > 4096
        || bytes.size() < pixels + std::size_t(bytesPerLine) * height) {
        return std::nullopt;
    }
    Image image(static_cast<int>(width), static_cast<int>(height));
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = pixels + std::size_t(y) * bytesPerLine + std::size_t(x) * 4;
            std::uint32_t value = BigEndian(bytes, at);
            if (byteOrder == 0) value = __builtin_bswap32(value);
            image.Set(int(x), int(y), Color::Rgb(value & 0xFFFFFF));
        }
    }
    return image;
}

// Polls `done` until it holds or the wall-clock bound has passed.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// A laptop's screen, lower than the phone's 960 points.
constexpr int SCREEN_WIDTH = 1366;
constexpr int SCREEN_HEIGHT = 768;

// The client's executable in a window of its own X display, started as on a first launch with
// folders of its own and no server, and played with the mouse as a new player would.
class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "club-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        if (const auto failed = StartDisplay(); !failed.empty()) {
            // A display that started and never answered is a fault here; no Xvfb at all is not.
            if (server) FAIL() << failed;
            GTEST_SKIP() << "Xvfb cannot start: " << failed;
        }
        ChildProcess::Options client;
        client.output = root / "client.log";
        client.environment = {{"DISPLAY", display}, {"XDG_CONFIG_HOME", (root / "config").string()},
            {"XDG_DATA_HOME", (root / "data").string()}, {"XDG_CACHE_HOME", (root / "cache").string()},
            {"XDG_STATE_HOME", (root / "state").string()}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", ""},
            {"WAYLAND_DISPLAY", ""}, {"CLUB_CLIENT_SETTINGS", ""}};
        auto started = ChildProcess::Start({CLUB_CLIENT_EXECUTABLE}, client);
        ASSERT_TRUE(started) << started.GetError().message;
        clientProcess = std::make_unique<ChildProcess>(std::move(*started));
        ASSERT_TRUE(WaitFor([this] { return FindWindow(); }, 60s))
            << "no window on " << display << "; the client said:\n"
            << ClientLog() << "the display said:\n"
            << Read(root / "xvfb.log");
    }

    void TearDown() override
    {
        if (clientProcess) clientProcess->Stop();
        if (server) server->Stop();
        std::error_code ignored;
        if (!root.empty()) fs::remove_all(root, ignored);
    }

    // An empty text once a display server answers. Two servers started at once may pick the same
    // free number, and the one that loses it never answers there: such a one is started again.
    std::string StartDisplay()
    {
        std::string failed;
        for (int attempt = 0; attempt < 3; ++attempt) {
            failed = TryStartDisplay();
            if (!failed.empty()) return failed;
            if (WaitFor([this] { return Tool({"xdotool", "getdisplaygeometry"}).Ok(); }, 10s)) return "";
            failed = "the display " + display + " does not answer; it said: " + Read(root / "xvfb.log");
            if (attempt == 2) break;
            server->Stop();
            server.reset();
        }
        return failed;
    }

    // An empty text once the server says which display number it chose itself.
    std::string TryStartDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0) return "no pipe";
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        ChildProcess::Options options;
        options.output = root / "xvfb.log";
        auto started = ChildProcess::Start(
            {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                std::to_string(SCREEN_WIDTH) + "x" + std::to_string(SCREEN_HEIGHT) + "x24", "-nolisten", "tcp"},
            options);
        close(fds[1]);
        if (!started) {
            close(fds[0]);
            return started.GetError().message;
        }
        server = std::make_unique<ChildProcess>(std::move(*started));
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd readable{fds[0], POLLIN, 0};
            if (poll(&readable, 1, 100) <= 0) continue;
            char chunk[16];
            const ssize_t got = read(fds[0], chunk, sizeof chunk);
            if (got <= 0) break;
            number.append(chunk, std::size_t(got));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) return "no display number; it said: " + Read(root / "xvfb.log");
        display = ":" + number.substr(0, number.find('\n'));
        return "";
    }

    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string ClientLog() const { return Read(root / "client.log"); }

    platform::Result<std::string> Tool(std::vector<std::string> argv)
    {
        ChildProcess::Options options;
        options.environment = {{"DISPLAY", display}};
        return ChildProcess::Run(argv, options, 20s);
    }

    bool FindWindow()
    {
        const auto found
            = Tool({"xdotool", "search", "--onlyvisible", "--name", "^" + platform::device::AppInfo::Name() + "$"});
        if (!found || found->empty()) return false;
        window = found->substr(0, found->find('\n'));
        return true;
    }

    // The stored tutorial step, once the client has made its preferences. Read on a read-only
    // connection of our own: the client's store would also repair, or set aside, a file it finds
    // half made, and so take the file from under the client while it is writing it.
    std::optional<int> StoredStep() const
    {
        const fs::path file = root / "data" / "club-client" / "preferences.sqlite";
        if (!fs::exists(file)) return std::nullopt;
        sqlite3* db = nullptr;
        std::optional<int> step;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 1000);
            sqlite3_stmt* select = nullptr;
            if (sqlite3_prepare_v2(
                    db, "SELECT value FROM preferences WHERE key = 'CURRENT_TUTORIAL_STEP'", -1, &select, nullptr)
                    == SQLITE_OK
                && sqlite3_step(select) == SQLITE_ROW) {
                step = sqlite3_column_int(select, 0);
            }
            sqlite3_finalize(select);
        }
        sqlite3_close(db);
        return step;
    }

    std::optional<Image> Screenshot()
    {
        const fs::path dump = root / "window.xwd";
        if (const auto taken = Tool({"xwd", "-silent", "-id", window, "-out", dump.string()}); !taken) {
            lastSeen = "no picture of window " + window + ": " + taken.GetError().message;
            return std::nullopt;
        }
        auto image = ReadXwd(dump);
        lastSeen = image ? "a picture without what was looked for" : "an unreadable picture";
        return image;
    }

    // Waits until the stored step is `step` and a picture of the window shows what `shows` looks
    // for; the picture is kept for a person to look at.
    std::optional<Image> WaitForStep(int step, const std::function<bool(const Image&)>& shows, const char* name)
    {
        std::optional<Image> shot;
        const bool seen = WaitFor(
            [&] {
                if (const auto stored = StoredStep(); stored != step) {
                    lastSeen = "the stored step " + (stored ? std::to_string(*stored) : std::string("(none)"));
                    return false;
                }
                shot = Screenshot();
                return shot && shows(*shot);
            },
            30s);
        if (shot) (void)shot->SavePng((testsupport::ScreenshotFolder() / name).string());
        if (!seen) {
            ADD_FAILURE() << "waiting for step " << step << ", the last poll saw " << lastSeen;
            return std::nullopt;
        }
        return shot;
    }

    void Click(int x, int y)
    {
        ASSERT_TRUE(Tool({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y)}));
        ASSERT_TRUE(Tool({"xdotool", "click", "1"}));
    }

    fs::path root;
    std::string display;
    std::string window;
    // What the last poll of a wait saw, for the failure's message.
    std::string lastSeen;
    std::unique_ptr<ChildProcess> server;
    std::unique_ptr<ChildProcess> clientProcess;
};

// True once the box of `color` is there and has not moved since the last picture: a player taps a
// button once it has stopped growing in, not where it stood mid-animation.
std::function<bool(const Image&)> StillBoxOf(Color color)
{
    return [color, before = Box{}](const Image& shot) mutable {
        const Box box = Around(shot, color);
        const bool still = box == before;
        before = box;
        return still && !box.Empty();
    };
}

TEST_F(RealWindowTest, ANewPlayerIsLedFromTheWelcomeToTheSquadPage)
{
    const auto welcome = WaitForStep(0, StillBoxOf(CONTINUE), "window-1-welcome.png");
    ASSERT_TRUE(welcome) << "no welcome with its continue button; the client said:\n" << ClientLog();
    const Box button = Around(*welcome, CONTINUE);
    Click(button.CentreX(), button.CentreY());

    // The frame moves onto the squad button, the fourth of five in the bottom menu, and stays.
    Box before;
    const auto framed = WaitForStep(
        1,
        [&before](const Image& shot) {
            const Box frame = Around(shot, FRAME);
            const bool still = frame == before;
            before = frame;
            return still && !frame.Empty() && frame.CentreX() * 5 / shot.Width() == 3
                && frame.y0 > shot.Height() * 4 / 5;
        },
        "window-2-squad-button.png");
    ASSERT_TRUE(framed) << "the frame is not on the squad button; the stored step is " << StoredStep().value_or(-1)
                        << "; the client said:\n"
                        << ClientLog();
    const Box frame = Around(*framed, FRAME);
    EXPECT_TRUE(Around(*framed, CONTINUE).Empty()) << "the step waits for the squad button";
    Click(frame.CentreX(), frame.CentreY());

    // The squad page slides in from the right behind the next step, which has its continue
    // button; its colour at the left edge means it has arrived.
    const auto squad = WaitForStep(
        2,
        [](const Image& shot) {
            const int top = shot.Height() / 3, bottom = shot.Height() * 2 / 3;
            return testsupport::CountNear(shot, 0, top, 4, bottom, DIMMED_SQUAD_PAGE, 6) == 4 * (bottom - top)
                && !Around(shot, CONTINUE).Empty();
        },
        "window-3-squad-page.png");
    EXPECT_TRUE(squad) << "the squad page is not shown";
}

// The phone's shape, as large as the screen's height allows; a wider window shows it in the
// middle with black bands, and a click there still lands where it points.
TEST_F(RealWindowTest, TheWindowFitsTheScreenAndKeepsThePhonesShapeWhenResized)
{
    const auto welcome = WaitForStep(
        0, [](const Image& shot) { return !Around(shot, CONTINUE).Empty(); }, "window-fit.png");
    ASSERT_TRUE(welcome) << "no welcome; the client said:\n" << ClientLog();
    EXPECT_EQ(welcome->Height(), SCREEN_HEIGHT);
    EXPECT_EQ(welcome->Width(), SCREEN_HEIGHT * 540 / 960);
    EXPECT_NE(ClientLog().find("[UI] Drawing in a window of 432x768 on x11"), std::string::npos) << ClientLog();

    // Moved to the left edge first: a picture of the window holds only what is on the screen.
    ASSERT_TRUE(Tool({"xdotool", "windowmove", window, "0", "0"}));
    ASSERT_TRUE(Tool({"xdotool", "windowsize", window, "1000", std::to_string(SCREEN_HEIGHT)}));
    std::optional<Image> wide;
    Box button;
    ASSERT_TRUE(WaitFor(
        [&] {
            wide = Screenshot();
            if (!wide || wide->Width() != 1000) return false;
            button = Around(*wide, CONTINUE);
            return !button.Empty() && button.x0 > 1000 / 2;
        },
        30s))
        << "the resized window shows no welcome";
    (void)wide->SavePng((testsupport::ScreenshotFolder() / "window-resized.png").string());
    // The frame stays as it was in the middle: the bands beside it are black from top to bottom,
    // and the button is where it was, one band to the right.
    const int frame = welcome->Width();
    const int band = (1000 - frame) / 2;
    const Color black = Color::Rgb(0);
    EXPECT_EQ(testsupport::CountNear(*wide, 0, 0, band, SCREEN_HEIGHT, black, 0), band * SCREEN_HEIGHT);
    EXPECT_EQ(testsupport::CountNear(*wide, band + frame, 0, 1000, SCREEN_HEIGHT, black, 0),
        (1000 - band - frame) * SCREEN_HEIGHT);
    const Box before = Around(*welcome, CONTINUE);
    EXPECT_EQ(button, (Box{before.x0 + band, before.y0, before.x1 + band, before.y1}));
    Click(button.CentreX(), button.CentreY());
    EXPECT_TRUE(WaitFor([this] { return StoredStep() == 1; }, 30s)) << "the click in the resized window missed";
}

} // namespace
