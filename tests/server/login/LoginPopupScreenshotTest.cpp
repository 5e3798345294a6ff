/*
 * Opens the login popup over a plain coloured screen, takes a picture and checks it by counting
 * pixels near the expected palette colours and by comparing the boxes of the parts. It covers the
 * dimmed backdrop, the title, the two visible buttons and the empty space under them.
 */
#include "support/ScreenShot.h"
#include "support/Screenshots.h"
#include "support/UiFixture.h"

#include "core/theme/Palette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Ui.h"
#include "server/login/LoginTemplates.h"
#include "ui/popups/PopupManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace ui = platform::gui::ui;
using platform::render::Color;

namespace {

constexpr Color SCREEN = Palette::HIGHLIGHT;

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
    // Time passes before the picture is taken, so it shows the popup after it has opened and not
    // its first frame.
    Advance(1.0);

    const auto shot = testsupport::ScreenShot::Take(driver, "user_login_popup.png");
    const auto part = [](std::string_view path) {
        return testsupport::PartPath({LoginTemplates::USER_LOGIN_POPUP, path});
    };
    EXPECT_FALSE(shot.Uncovered("Home/Background"));
    const auto behind = shot.Box("Home/Background");
    // Samples a point near the lower left corner, away from the popup. An undimmed backdrop would
    // keep the blue of SCREEN, so a drop of more than 40 is required.
    EXPECT_LT(shot.Picture().At(behind.x0 + 10, behind.y1 - 60).b, SCREEN.b - 40) << "the screen behind is dimmed";
    EXPECT_GT(shot.CountNear(part(LoginTemplates::TITLE), Palette::INK, 90), 100) << "the title is written";
    const std::string games = part(LoginTemplates::GOOGLE_PLAY_BUTTON);
    const std::string social = part(LoginTemplates::FACEBOOK_BUTTON);
    for (const std::string& button : {games, social}) EXPECT_TRUE(shot.Uncovered(button));
    EXPECT_GT(shot.ShareNear(games, Palette::ACCEPT, TOLERANCE), 0.8f) << "the games-service button";
    EXPECT_GT(shot.ShareNear(social, Palette::FACEBOOK, TOLERANCE), 0.8f) << "the social-network button";
    // The other platform's button is hidden: the social network's is second, and nothing follows it.
    EXPECT_FALSE(driver.Visible(part(LoginTemplates::GAME_CENTER_BUTTON)));
    const auto first = shot.Box(games);
    const auto second = shot.Box(social);
    EXPECT_GT(second.y0, first.y1);
    const auto column = shot.Box(part(LoginTemplates::BUTTONS));
    // Also keeps the next count meaningful: with only 5 pixels left the area would be empty and 0
    // would equal 0.
    ASSERT_GT(column.y1 - second.y1, 30) << "room for a third button";
    // Starts 5 pixels down to skip the button's soft edge. Every pixel must match: a button 300
    // wide with 45 pixels under it needs 300 x 40 = 12000.
    const int below
        = testsupport::CountNear(shot.Picture(), second.x0, second.y1 + 5, second.x1, column.y1, Palette::PAPER, 10);
    EXPECT_EQ(below, second.Width() * (column.y1 - second.y1 - 5)) << "only the window below the buttons";
}

} // namespace
