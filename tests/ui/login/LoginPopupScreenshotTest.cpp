#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Ui.h"
#include "platform/gui/UiPainter.h"
#include "platform/render/SdlRenderer.h"
#include "ui/popups/PopupManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace ui = platform::gui::ui;
using platform::render::Color;
using platform::render::Image;

namespace {

constexpr Color SCREEN = Color::Rgb(0x3A78C8);

int CountNear(const Image& image, int x0, int y0, int x1, int y1, Color color, int tolerance = 40)
{
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Color c = image.At(x, y);
            if (std::abs(c.r - color.r) + std::abs(c.g - color.g) + std::abs(c.b - color.b) <= tolerance) ++count;
        }
    }
    return count;
}

using LoginPopupScreenshotTest = UiFixture;

TEST_F(LoginPopupScreenshotTest, ShowsTheGamesServiceAndSocialNetworkButtons)
{
    platform::engine::Instantiate(platform::engine::Template(ui::Screen("Home",
        {
            ui::Panel("Background", ui::Stretch(), SCREEN),
        })));
    Popups().ShowUserLoginPopup();
    Advance(1.0);

    auto opened = platform::render::SdlRenderer::OpenOffscreen(540, 960);
    ASSERT_TRUE(opened) << opened.GetError().message;
    const auto renderer = std::move(*opened);
    platform::gui::UiPainter::Paint(*renderer);
    Image shot = renderer->Capture();
    renderer->EndFrame();
    const char* keep = std::getenv("CLUB_SCREENSHOT_DIR");
    auto path = std::filesystem::path(keep != nullptr ? keep : DataFolder().string()) / "user_login_popup.png";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(shot.SavePng(path.string()));
    Image saved = Image::LoadPng(path.string());
    ASSERT_EQ(saved.Width(), 540);

    // The window is 920 x 1000 reference units in the middle: half size here, rows 230 to 730.
    EXPECT_LT(saved.At(10, 900).b, SCREEN.b - 40) << "the screen behind is dimmed";
    EXPECT_GT(CountNear(saved, 60, 250, 480, 330, Color::Rgb(0x1E2A36), 90), 100) << "the title is written";
    const int firstRow = 230 + 230 + 35;
    const int secondRow = firstRow + 85;
    EXPECT_GT(CountNear(saved, 120, firstRow - 20, 150, firstRow + 20, Color::Rgb(0x2E7D32)), 600)
        << "the games-service button";
    EXPECT_GT(CountNear(saved, 120, secondRow - 20, 150, secondRow + 20, Color::Rgb(0x3B5998)), 600)
        << "the social-network button";
    // The other platform's button is hidden: the social network's is second, and nothing follows it.
    EXPECT_EQ(CountNear(saved, 120, secondRow + 50, 420, secondRow + 110, Color::Rgb(0xF4F1E8), 10), 300 * 60)
        << "only the window below the buttons";
}

} // namespace
