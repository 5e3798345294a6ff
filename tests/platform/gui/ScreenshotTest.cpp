/*
 * Draws a complete screen without a window, saves it as a picture and checks single pixels of it.
 * The host is opened first, then the widgets are built and frames are run until the requested one
 * has been written to disk. The picture is loaded back and probed at points chosen inside and just
 * outside each widget. A separate test covers which video drivers give a window when there is no
 * display.
 */
#include "GuiFixture.h"
#include "support/ScopedEnv.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Mask.h"
#include "platform/gui/UiHost.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRegistry.h"

namespace platform::gui {
namespace {

using render::Color;

constexpr Color NAVY = Color::Rgb(0x102040);
constexpr Color RED = Color::Rgb(0xFF0000);
constexpr Color GREEN = Color::Rgb(0x00FF00);

class ScreenshotTest : public GuiFixture {};

// Compares red, green and blue, each within the slack; alpha is not looked at. Blending and
// rounding may shift a channel by a step or so.
bool Near(Color a, Color b, int slack = 3)
{
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}

// SDL's "offscreen" driver makes its windows through EGL, which loads the GL driver; without a
// display the host draws into a plain surface instead, whatever video driver is named.
TEST_F(ScreenshotTest, AVideoDriverWithoutADisplayGivesNoWindow)
{
    const ScopedEnv noX11("DISPLAY", nullptr);
    const ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    for (const char* driver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        const ScopedEnv videoDriver("SDL_VIDEODRIVER", driver);
        UiHost::Options options;
        options.width = 64;
        options.height = 64;
        auto opened = UiHost::Open(app, options);
        ASSERT_TRUE(opened) << opened.GetError().message;
        EXPECT_FALSE((*opened)->HasWindow());
    }
}

TEST_F(ScreenshotTest, OffscreenClientFrameHasEachWidgetWhereItBelongs)
{
    std::string path = (std::filesystem::temp_directory_path() / "club_gui_screenshot.png").string();
    // Removes a picture left by an earlier run, so the one loaded below can only come from this
    // run.
    std::remove(path.c_str());
    UiHost::Options options;
    options.offscreen = true;
    options.width = 540;
    options.height = 960;
    options.screenshotPath = path;
    options.screenshotFrame = 2;
    auto opened = UiHost::Open(app, options);
    ASSERT_TRUE(opened) << opened.GetError().message;
    const auto host = std::move(*opened);
    EXPECT_FALSE(host->HasWindow());

    engine::Node faded = ui::Panel("Faded", ui::At(Alignment::UPPER_RIGHT, 200, 200), RED);
    faded.Add<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.5f; });
    // The green panel is 600 wide in a window of 200, so it reaches 400 units past the left side
    // of the window, and the mask has something to cut.
    engine::Node window = ui::Box("Window", ui::At(Alignment::LOWER_RIGHT, 200, 200),
        {
            ui::Panel("Wide", ui::At(Alignment::LOWER_RIGHT, 600, 100), GREEN),
        });
    window.Add<Mask>();
    auto root = Build(ui::Screen("Canvas",
        {
            ui::Panel("Background", ui::Stretch(), NAVY),
            ui::Panel("Block", ui::At(Alignment::LOWER_LEFT, 200, 100, 100, 100), RED),
            faded,
            window,
            ui::Picture("Unknown", ui::At(Alignment::UPPER_LEFT, 200, 200), "no_such_sprite"),
            ui::Text("Caption", ui::Centered(800, 200), "WWWWWW", 120, render::WHITE),
            ui::Panel("Bar", ui::At(Alignment::MIDDLE_LEFT, 400, 40, 0, -300), GREEN),
        }));
    auto bar = root->Find("Bar")->GetComponent<Image>();
    // A quarter of a bar 400 units wide is 100 units, or 50 pixels from the left edge.
    bar->fillMethod = Image::FillMethod::HORIZONTAL;
    bar->fillAmount = 0.25f;
    // The picture was asked for at frame 2, hence two frames.
    Frame();
    Frame();
    ASSERT_TRUE(host->ScreenshotWritten());
    render::Image shot = render::Image::LoadPng(path);
    if (!HasFailure()) std::remove(path.c_str());
    ASSERT_EQ(shot.Width(), 540);
    ASSERT_EQ(shot.Height(), 960);

    // The reference layout is 1080 by 1920, so every length is halved; pixel rows run down.
    struct Probe {
        int x, y;
        Color color;
        const char* what;
    };
    // The block covers pixel columns 50 to 150 and rows 860 to 910, so x 100 is on it and x 40 is
    // not. Half red over navy gives (255 + 16) / 2 = 135 for red, 16 for green and 32 for blue.
    // The bar's centre is 300 units below the middle, which is row 480 + 150 = 630.
    const Probe probes[] = {
        {270, 700, NAVY, "background"},
        {100, 880, RED, "block"},
        {40, 880, NAVY, "left of the block"},
        {490, 50, Color{135, 16, 32, 255}, "half-transparent panel over the background"},
        {500, 940, GREEN, "inside the mask"},
        {400, 940, NAVY, "the same panel outside the mask"},
        {10, 80, Color{0, 0, 0, 255}, "placeholder, black check"},
        {10, 30, Color{255, 0, 255, 255}, "placeholder, magenta check"},
        {40, 630, GREEN, "the filled quarter of the bar"},
        {60, 630, NAVY, "the empty rest of the bar"},
    };
    for (const Probe& p : probes) {
        Color c = shot.At(p.x, p.y);
        EXPECT_TRUE(Near(c, p.color, 4)) << p.what << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    // The loop covers exactly the caption's 400 by 100 pixel box. Glyph shapes depend on the font,
    // so it counts bright pixels instead of probing: at least about one in twenty must be lit.
    // Navy fails both thresholds.
    int lit = 0;
    for (int y = 430; y < 530; ++y) {
        for (int x = 70; x < 470; ++x) lit += shot.At(x, y).r > 200 && shot.At(x, y).b > 200 ? 1 : 0;
    }
    EXPECT_GT(lit, 2000) << "the caption left too few white pixels";
}

} // namespace
} // namespace platform::gui
