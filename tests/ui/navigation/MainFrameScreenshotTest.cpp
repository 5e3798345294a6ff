/*
 * Draws the main frame, top bar and sub-menus offscreen and judges the pictures by colour shares,
 * flatness and edges instead of comparing them with stored images. The fixture loads a club and
 * builds the three templates; Draw then paints a frame, serves pending screen captures and takes
 * the shot. The sub-menu test depends on that order, since its blurred backdrop comes from an
 * earlier painted frame. Steps tells a sharp edge from a blurred one in both tests.
 */
#include "support/InitialDownload.h"
#include "support/ScreenShot.h"
#include "support/UiFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/ScreenCapture.h"
#include "platform/gui/UiPainter.h"
#include "platform/render/SdlRenderer.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/submenus/SubMenuTemplates.h"
#include "ui/theme/Palette.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using platform::render::Color;
using platform::render::Image;
using Frame = MainFrameTemplates;
using testsupport::PartPath;

// Sums the channel differences and ignores alpha. For example (10, 20, 30) against (12, 19, 30)
// gives 2 + 1 + 0 = 3, which Steps still takes as the same colour.
int Distance(Color a, Color b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Rows whose colour at column x differs from the row above: a cut has one, a blur many small ones.
int Steps(const Image& image, int x, int y0, int y1)
{
    int steps = 0;
    // Starts one row below y0 because each row is compared with the one above it; y1 itself is not
    // read.
    for (int y = y0 + 1; y < y1; ++y) steps += Distance(image.At(x, y), image.At(x, y - 1)) > 3 ? 1 : 0;
    return steps;
}

// Paths from the scene root, built from the templates' own names so that a renamed part does not
// leave a stale path here.
const std::string BAR = PartPath({Frame::TOP_BAR, Frame::BAR});
const std::string HOME = PartPath({Frame::MAIN_FRAME, Frame::PAGES, "Home"});
const std::string MENU = PartPath({Frame::MAIN_FRAME, Frame::BOTTOM_MENU});
const std::string BALANCES = PartPath({Frame::TOP_BAR, Frame::TOP_BAR_CONTENT});
const std::string SETTINGS_CLOSE = PartPath({SubMenuTemplates::SUBMENUS, SubMenuTemplates::MENUS,
    SubMenuTemplates::PanelName(SubMenuType::SETTINGS), SubMenuTemplates::CLOSE_BUTTON});
const std::string SETTINGS_CONTAINER = PartPath({SubMenuTemplates::SUBMENUS, SubMenuTemplates::MENUS,
    SubMenuTemplates::PanelName(SubMenuType::SETTINGS), SubMenuTemplates::CONTAINER});

class MainFrameScreenshotTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The balances are loaded before the top bar is built, so it has numbers to show from the
        // start.
        ASSERT_TRUE(testsupport::InitialDownload().HardCoins(250).SoftCoins(4.5).Load(app));
        platform::engine::Instantiate(MainFrameTemplates::MainFrame());
        platform::engine::Instantiate(MainFrameTemplates::TopBar());
        platform::engine::Instantiate(SubMenuTemplates::SubmenusRoot());
        Advance(1.5);
    }

    // Draws one frame as the window would, capture wishes included.
    testsupport::ScreenShot Draw(const std::string& file)
    {
        // A sub-menu's blurred backdrop is taken from the frame drawn before it.
        auto opened = platform::render::SdlRenderer::OpenOffscreen(540, 960);
        // An ASSERT cannot be used in a function that returns a value, hence the EXPECT followed
        // by the if.
        EXPECT_TRUE(opened) << opened.GetError().message;
        if (opened) {
            platform::gui::UiPainter::Paint(**opened);
            // Captures are delivered after painting and before the frame ends, so they read the
            // finished picture.
            platform::gui::ScreenCapture::Deliver(**opened);
            (*opened)->EndFrame();
        }
        return testsupport::ScreenShot::Take(driver, file);
    }
};

TEST_F(MainFrameScreenshotTest, TheFrameShowsTopBarHomePageAndBottomMenu)
{
    const auto shot = Draw("main_frame.png");
    EXPECT_TRUE(shot.Uncovered(BAR));
    EXPECT_GT(shot.ShareNear(BAR, Palette::BAR, 20), 0.8f) << "the top bar";
    EXPECT_GT(shot.ShareNear(HOME, Palette::HOME_PAGE, 10), 0.8f) << "the home page";
    EXPECT_GT(shot.ShareNear(MENU, Palette::MENU, 10), 0.6f) << "the bottom menu";
    // The wide tolerance lets softened glyph edges count as ink; more than 15 such pixels is
    // enough to show that something is written.
    EXPECT_GT(shot.CountNear(PartPath({BALANCES, Frame::HARD_COIN, Frame::BALANCE_VALUE}), Palette::LIGHT_INK, 90), 15)
        << "the hard coins are written";
    const int menuTop = shot.Box(MENU).y0;
    // Looks at 40 rows around the menu's top edge. A clean cut gives one step, and two leaves room
    // for a blended row.
    EXPECT_LE(Steps(shot.Picture(), 30, menuTop - 15, menuTop + 25), 2) << "a sharp edge between page and menu";

    // Every currency, page and the inbox shows a picture of its own, not a box of one colour.
    for (const char* balance : Frame::BALANCE_NAMES) {
        const std::string icon = PartPath({BALANCES, balance, Frame::BALANCE_ICON});
        EXPECT_TRUE(shot.Uncovered(icon));
        EXPECT_TRUE(shot.NotFlat(icon));
    }
    for (const char* page : Frame::PAGE_NAMES) {
        const std::string icon = PartPath({Frame::MAIN_FRAME, Frame::MENU_BUTTONS, page, Frame::MENU_ICON});
        EXPECT_TRUE(shot.Uncovered(icon));
        EXPECT_TRUE(shot.NotFlat(icon));
    }
    EXPECT_TRUE(shot.NotFlat(PartPath({BALANCES, Frame::INBOX_ICON})));
}

TEST_F(MainFrameScreenshotTest, ASubMenuOverTheFrameShowsItBlurred)
{
    // Paints the frame without the sub-menu first, so there is a picture to blur.
    Draw("");
    Core::events->Trigger(EventSystems::SubMenuEnter{SubMenuType::SETTINGS});
    Frame();
    // The sub-menu has been opened by now, and this draw delivers the capture it asked for. The
    // shot that is checked comes after the half second that follows.
    Draw("");
    Advance(0.5);
    const auto shot = Draw("submenu_over_frame.png");
    EXPECT_TRUE(shot.Uncovered(BAR)) << "the top bar stays above";
    EXPECT_GT(shot.ShareNear(BAR, Palette::BAR, 20), 0.8f);
    EXPECT_TRUE(shot.Uncovered(SETTINGS_CLOSE));
    EXPECT_GT(shot.ShareNear(SETTINGS_CLOSE, Palette::SLATE, 20), 0.9f) << "the close button";
    const auto box = shot.Box(SETTINGS_CONTAINER);
    // The centre of the container, where the tinted backdrop is measured.
    const Color middle = shot.Picture().At((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
    EXPECT_LT(middle.b, Palette::HOME_PAGE.b - 15) << "the page behind shows through a darker tint";
    EXPECT_GT(middle.b, middle.r + 20) << "still the home page's blue";
    const int menuTop = shot.Box(MENU).y0;
    // Same column and same edge as in the sharp case, over 120 rows: a blur spreads the change
    // over at least 6 rows, where the sharp edge allows 2 at most.
    EXPECT_GE(Steps(shot.Picture(), 30, menuTop - 55, menuTop + 65), 6) << "the edge between page and menu is soft";
}

} // namespace
