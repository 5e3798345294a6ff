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

// The Spanish maintenance notice of six lines with its one exit button: the window grows to the
// whole text and the button sits in the middle.
TEST_F(ConfirmationScreenshotTest, ALongAlertGrowsToItsWholeTextAboveItsLoneButton)
{
    platform::engine::Instantiate(platform::engine::Template(ui::Screen("Home",
        {
            ui::Panel("Background", ui::Stretch(), SCREEN),
            ui::Text("Title", ui::TopBand(160, 40), "HOME", 72),
        })));
    auto popup = Popups().InstantiateConfirmationPopup();
    popup->ShowAlert(
        "Por desgracia, nuestros servidores estan siendo sometidos a tareas de mantenimiento. Volveran a estar "
        "disponibles en unas pocas horas.\n\n¡Gracias por su paciencia!",
        [] {}, "Salir", false);
    Advance(1.0);

    auto drawn = testsupport::DrawScreen();
    ASSERT_TRUE(drawn) << drawn.GetError().message;
    const auto path = testsupport::ScreenshotFolder() / "confirmation_popup_long.png";
    ASSERT_TRUE(drawn->SavePng(path.string()));
    Image saved = Image::LoadPng(path.string());

    // Window columns left of the text, from its top edge to its bottom edge.
    int top = 0;
    int bottom = 0;
    for (int y = 0; y < saved.Height(); ++y) {
        if (CountNear(saved, 45, y, 70, y + 1, Color::Rgb(0xF4F1E8), 10) == 0) continue;
        if (top == 0) top = y;
        bottom = y;
    }
    EXPECT_GT(bottom - top, 330) << "taller than the 640 units of a short message";
    const int buttonTop = bottom - 25 - 65;
    // Ink on each of the six lines' band, the last one ("¡Gracias por su paciencia!") included.
    const int lineHeight = (buttonTop - 15 - (top + 55)) / 6;
    for (int line : {0, 1, 2, 3, 5}) {
        const int y = top + 55 + line * lineHeight;
        EXPECT_GT(CountNear(saved, 75, y, 465, y + lineHeight, Color::Rgb(0x1E2A36), 90), 30) << "line " << line;
    }
    // The lone button: as much green left of the middle as right of it.
    const int left = CountNear(saved, 40, buttonTop, 270, bottom - 25, Color::Rgb(0x2E7D32), TOLERANCE);
    const int right = CountNear(saved, 270, buttonTop, 500, bottom - 25, Color::Rgb(0x2E7D32), TOLERANCE);
    EXPECT_GT(left, 3000);
    EXPECT_NEAR(left, right, left / 20) << "the button in the middle";
}

} // namespace
