/*
 * Judges the confirmation popup by the pixels of a rendered screen, once with a short question and
 * two buttons and once with a long alert and a single button. Each test puts a plain coloured home
 * screen behind the popup and advances one second so that the popup has settled. It then takes a
 * screenshot and looks for expected colours inside the boxes of named parts. The limits are loose,
 * since text and edges blend with what lies around them.
 */
#include "support/ScreenShot.h"
#include "support/Screenshots.h"
#include "support/UiFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Ui.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/theme/Palette.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace ui = platform::gui::ui;
using platform::render::Color;

namespace {

constexpr Color SCREEN = Palette::HIGHLIGHT;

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
    // Both actions are empty but not null: the cancel button is hidden when its action is null,
    // even if it has a text.
    popup->ShowConfirmation(
        "Do you want to sell this player?", [] {}, "Sell", [] {}, "Keep", true);
    Advance(1.0);

    const auto shot = testsupport::ScreenShot::Take(driver, "confirmation_popup.png");
    // Puts the popup's root in front of the part's name, as the screenshot looks parts up by their
    // path from the root.
    const auto part = [](std::string_view path) {
        return testsupport::PartPath({PopupTemplates::CONFIRMATION_POPUP, path});
    };
    const auto behind = shot.Box("Home/Background");
    // A spot near the lower left corner, 10 pixels in and 60 up from the bottom, where the
    // background shows beside the popup's window.
    const Color dimmed = shot.Picture().At(behind.x0 + 10, behind.y1 - 60);
    EXPECT_LT(dimmed.b, SCREEN.b - 40) << "the screen behind is dimmed";
    EXPECT_GT(dimmed.b, 20) << "but still visible";
    EXPECT_GT(shot.CountNear(part(PopupTemplates::CONFIRMATION_MESSAGE), Palette::INK, 90), 200)
        << "the message is written";
    // Checked before the colours, which would say little about a button that another part lies
    // over.
    for (const char* button : {PopupTemplates::CANCEL, PopupTemplates::ACCEPT})
        EXPECT_TRUE(shot.Uncovered(part(button)));
    // 0.6 leaves room for the white label and the blended edges inside the button's box.
    EXPECT_GT(shot.ShareNear(part(PopupTemplates::CANCEL), Palette::CANCEL, TOLERANCE), 0.6f) << "the cancel button";
    EXPECT_GT(shot.ShareNear(part(PopupTemplates::ACCEPT), Palette::ACCEPT, TOLERANCE), 0.6f) << "the accept button";
    const auto label = [&part](const char* button) { return testsupport::PartPath({part(button), "Text"}); };
    EXPECT_GT(shot.CountNear(label(PopupTemplates::CANCEL), Palette::WHITE, TOLERANCE), 20) << "the cancel label";
    EXPECT_GT(shot.CountNear(label(PopupTemplates::ACCEPT), Palette::WHITE, TOLERANCE), 20) << "the accept label";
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

    const auto shot = testsupport::ScreenShot::Take(driver, "confirmation_popup_long.png");
    const auto part = [](std::string_view path) {
        return testsupport::PartPath({PopupTemplates::CONFIRMATION_POPUP, path});
    };
    const auto window = shot.Box(part(PopupTemplates::WINDOW));
    // The height is in screenshot pixels, while the 640 in the message is in layout units.
    EXPECT_GT(window.Height(), 330) << "taller than the 640 units of a short message";
    EXPECT_TRUE(shot.InsideScreen(part(PopupTemplates::WINDOW)));
    // Ink on each of the six lines' band, the last one ("¡Gracias por su paciencia!") included.
    const std::string message = part(PopupTemplates::CONFIRMATION_MESSAGE);
    EXPECT_TRUE(shot.Uncovered(message));
    const auto text = shot.Box(message);
    // Whole pixels only: a height of 200 gives bands of 33, and the 2 pixels left over lie below
    // the last band.
    const int lineHeight = text.Height() / 6;
    // Band 4 is the empty line made by the two line breaks, so there is no ink to look for.
    for (int line : {0, 1, 2, 3, 5}) {
        const int y = text.y0 + line * lineHeight;
        EXPECT_GT(testsupport::CountNear(shot.Picture(), text.x0, y, text.x1, y + lineHeight, Palette::INK, 90), 30)
            << "line " << line;
    }
    // The lone button: as much green left of the window's middle as right of it.
    const auto button = shot.Box(part(PopupTemplates::ACCEPT));
    const int middle = (window.x0 + window.x1) / 2;
    const int left
        = testsupport::CountNear(shot.Picture(), window.x0, button.y0, middle, button.y1, Palette::ACCEPT, TOLERANCE);
    const int right
        = testsupport::CountNear(shot.Picture(), middle, button.y0, window.x1, button.y1, Palette::ACCEPT, TOLERANCE);
    // This minimum is needed because two halves without any button would also be equal.
    EXPECT_GT(left, 3000);
    // A twentieth is five percent: 4000 pixels on the left allow 3800 to 4200 on the right.
    EXPECT_NEAR(left, right, left / 20) << "the button in the middle";
    EXPECT_FALSE(driver.Visible(part(PopupTemplates::CANCEL)));
}

} // namespace
