#include "support/Screenshots.h"
#include "support/UiFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/ScreenCapture.h"
#include "platform/gui/UiPainter.h"
#include "platform/render/SdlRenderer.h"
#include "server/gamedata/GameData.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/TeamModel.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/submenus/SubMenuTemplates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using platform::render::Color;
using platform::render::Image;

constexpr Color HOME = Color::Rgb(0x2A4D7A);
constexpr Color BAR = Color::Rgb(0x0E1721);
constexpr Color MENU = Color::Rgb(0x14202C);
constexpr Color CLOSE = Color::Rgb(0x5B6670);

int Distance(Color a, Color b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

using testsupport::CountNear;

// Rows whose colour at column x differs from the row above: a cut has one, a blur many small ones.
int Steps(const Image& image, int x, int y0, int y1)
{
    int steps = 0;
    for (int y = y0 + 1; y < y1; ++y) steps += Distance(image.At(x, y), image.At(x, y - 1)) > 3 ? 1 : 0;
    return steps;
}

class MainFrameScreenshotTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        Core::GameData = std::make_shared<GameData>();
        Core::GameData->Manager = std::make_shared<ManagerModel>();
        Core::GameData->Manager->HardCoinBalance = 250;
        Core::GameData->Team = std::make_shared<TeamModel>();
        Core::GameData->Team->SoftCoinsBalance = 4.5f;
        platform::engine::Instantiate(MainFrameTemplates::MainFrame());
        platform::engine::Instantiate(MainFrameTemplates::TopBar());
        platform::engine::Instantiate(SubMenuTemplates::SubmenusRoot());
        Advance(1.5);
        auto opened = platform::render::SdlRenderer::OpenOffscreen(540, 960);
        ASSERT_TRUE(opened) << opened.GetError().message;
        renderer = std::move(*opened);
    }

    // Draws one frame as the window would, capture wishes included, and keeps its picture.
    Image Draw(const std::string& file)
    {
        platform::gui::UiPainter::Paint(*renderer);
        platform::gui::ScreenCapture::Deliver(*renderer);
        Image shot = renderer->Capture();
        renderer->EndFrame();
        if (!file.empty()) {
            const auto path = testsupport::ScreenshotFolder() / file;
            EXPECT_TRUE(shot.SavePng(path.string()));
            EXPECT_EQ(Image::LoadPng(path.string()).Width(), 540);
        }
        return shot;
    }

    std::unique_ptr<platform::render::SdlRenderer> renderer;
};

TEST_F(MainFrameScreenshotTest, TheFrameShowsTopBarHomePageAndBottomMenu)
{
    const Image shot = Draw("main_frame.png");
    // Half the reference size: the top bar is 42 pixels high, the bottom menu 85.
    EXPECT_GT(CountNear(shot, 450, 0, 490, 40, BAR, 20), 1200) << "the top bar";
    EXPECT_GT(CountNear(shot, 0, 300, 540, 700, HOME, 10), 150000) << "the home page";
    EXPECT_GT(CountNear(shot, 0, 880, 540, 960, MENU, 10), 20000) << "the bottom menu";
    EXPECT_GT(CountNear(shot, 30, 5, 90, 38, Color::Rgb(0xE8EEF4), 90), 15) << "the hard coins are written";
    EXPECT_LE(Steps(shot, 30, 860, 900), 2) << "a sharp edge between page and menu";
}

TEST_F(MainFrameScreenshotTest, ASubMenuOverTheFrameShowsItBlurred)
{
    Draw("");
    Core::events->Trigger(EventSystems::SubMenuEnter{SubMenuType::SETTINGS});
    Frame();
    Draw("");
    Advance(0.5);
    const Image shot = Draw("submenu_over_frame.png");
    EXPECT_GT(CountNear(shot, 450, 0, 490, 40, BAR, 20), 1200) << "the top bar stays above";
    EXPECT_GT(CountNear(shot, 475, 895, 520, 940, CLOSE, 20), 1000) << "the close button";
    const Color middle = shot.At(270, 500);
    EXPECT_LT(middle.b, HOME.b - 15) << "the page behind shows through a darker tint";
    EXPECT_GT(middle.b, middle.r + 20) << "still the home page's blue";
    EXPECT_GE(Steps(shot, 30, 820, 940), 6) << "the edge between page and menu is soft";
}

} // namespace
