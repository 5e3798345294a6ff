#include "support/Screenshots.h"
#include "support/UiFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Ui.h"
#include "platform/render/SdlRenderer.h"
#include "ui/popups/ConfirmationPopupController.h"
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
// This screen's anti-aliased edges need a little more room than the default.
constexpr int TOLERANCE = 40;

using ConfirmationScreenshotTest = UiFixture;

TEST_F(ConfirmationScreenshotTest, ShowsMessageAndBothButtonsOverTheScreen)
{
    platform::engine::Instantiate(platform::engine::Template(ui::Screen("Home",
        {
            ui::Panel("Background", ui::Stretch(), SCREEN),
            ui::Text("Title", ui::TopBand(160, 40), "HOME", 72),
        })));
    auto popup = Popups().InstantiateConfirmationPopup();
    popup->ShowConfirmation(
        "Do you want to sell this player?", [] {}, "Sell", [] {}, "Keep", true);
    Advance(1.0);

    auto drawn = testsupport::DrawScreen();
    ASSERT_TRUE(drawn) << drawn.GetError().message;
    platform::render::Image shot = std::move(*drawn);
    const auto path = testsupport::ScreenshotFolder() / "confirmation_popup.png";
    ASSERT_TRUE(shot.SavePng(path.string()));
    Image saved = Image::LoadPng(path.string());
    ASSERT_EQ(saved.Width(), 540);

    // The window: 920 x 640 reference units in the middle, half size on this screen.
    const Color dimmed = saved.At(10, 900);
    EXPECT_LT(dimmed.b, SCREEN.b - 40) << "the screen behind is dimmed";
    EXPECT_GT(dimmed.b, 20) << "but still visible";
    EXPECT_GT(CountNear(saved, 75, 375, 465, 530, Color::Rgb(0x1E2A36), 90), 200) << "the message is written";
    // Buttons: left edge strips, clear of their labels.
    EXPECT_GT(CountNear(saved, 80, 560, 110, 600, Color::Rgb(0xB23A2E), TOLERANCE), 600) << "the cancel button";
    EXPECT_GT(CountNear(saved, 290, 560, 320, 600, Color::Rgb(0x2E7D32), TOLERANCE), 600) << "the accept button";
    EXPECT_GT(CountNear(saved, 110, 555, 220, 605, platform::render::WHITE, TOLERANCE), 20) << "the cancel label";
    EXPECT_GT(CountNear(saved, 320, 555, 430, 605, platform::render::WHITE, TOLERANCE), 20) << "the accept label";
}

} // namespace
