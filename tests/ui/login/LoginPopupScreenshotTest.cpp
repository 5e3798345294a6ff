#include "support/Screenshots.h"
#include "support/UiFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Ui.h"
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

using testsupport::CountNear;
// Anti-aliased edges here need a little more room than the default.
constexpr int TOLERANCE = 40;

using LoginPopupScreenshotTest = UiFixture;

TEST_F(LoginPopupScreenshotTest, ShowsTheGamesServiceAndSocialNetworkButtons)
{
    platform::engine::Instantiate(platform::engine::Template(ui::Screen("Home",
        {
            ui::Panel("Background", ui::Stretch(), SCREEN),
        })));
    Popups().ShowUserLoginPopup();
    Advance(1.0);

    auto drawn = testsupport::DrawScreen();
    ASSERT_TRUE(drawn) << drawn.GetError().message;
    platform::render::Image shot = std::move(*drawn);
    const auto path = testsupport::ScreenshotFolder() / "user_login_popup.png";
    ASSERT_TRUE(shot.SavePng(path.string()));
    Image saved = Image::LoadPng(path.string());
    ASSERT_EQ(saved.Width(), 540);

    // The window is 920 x 1000 reference units in the middle: half size here, rows 230 to 730.
    EXPECT_LT(saved.At(10, 900).b, SCREEN.b - 40) << "the screen behind is dimmed";
    EXPECT_GT(CountNear(saved, 60, 250, 480, 330, Color::Rgb(0x1E2A36), 90), 100) << "the title is written";
    const int firstRow = 230 + 230 + 35;
    const int secondRow = firstRow + 85;
    EXPECT_GT(CountNear(saved, 120, firstRow - 20, 150, firstRow + 20, Color::Rgb(0x2E7D32), TOLERANCE), 600)
        << "the games-service button";
    EXPECT_GT(CountNear(saved, 120, secondRow - 20, 150, secondRow + 20, Color::Rgb(0x3B5998), TOLERANCE), 600)
        << "the social-network button";
    // The other platform's button is hidden: the social network's is second, and nothing follows it.
    EXPECT_EQ(CountNear(saved, 120, secondRow + 50, 420, secondRow + 110, Color::Rgb(0xF4F1E8), 10), 300 * 60)
        << "only the window below the buttons";
}

} // namespace
