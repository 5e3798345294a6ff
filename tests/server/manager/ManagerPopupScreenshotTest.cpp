#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "platform/gui/UiPainter.h"
#include "platform/render/SdlRenderer.h"
#include "server/accounts/UserManager.h"
#include "server/gamedata/GameData.h"
#include "server/manager/ManagerModel.h"
#include "squad/models/TeamModel.h"
#include "ui/popups/PopupManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using platform::render::Color;
using platform::render::Image;

namespace {

class NamedAccount : public UserManagerImpl {
public:
    std::string GetUsername() override { return "Orla Quill"; }
    std::string GetPictureUrl() override { return "https://pictures.example.test/orla.png"; }
};

int CountNear(const Image& image, int x0, int y0, int x1, int y1, Color color, int tolerance = 30)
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

using ManagerPopupScreenshotTest = UiFixture;

TEST_F(ManagerPopupScreenshotTest, DrawsThePlaceholderPictureNameAndIdBand)
{
    LoadEnglish();
    Core::userManager = std::make_shared<NamedAccount>();
    Core::GameData->Manager = std::make_shared<ManagerModel>();
    Core::GameData->Manager->Id = "mgr-hv-4411";
    Core::GameData->Team = std::make_shared<TeamModel>();
    Core::GameData->Team->Name = "Hazelvale Albion";

    Core::popupManager->ShowManager();
    Advance(1.0);

    testing::internal::CaptureStderr();
    auto opened = platform::render::SdlRenderer::OpenOffscreen(540, 960);
    ASSERT_TRUE(opened) << opened.GetError().message;
    const auto renderer = std::move(*opened);
    platform::gui::UiPainter::Paint(*renderer);
    Image shot = renderer->Capture();
    renderer->EndFrame();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("[Sprites] Unknown sprite name"), std::string::npos) << log;

    // At half size the window is 460 by 500 around the centre (270, 480): its top is at y 230.
    EXPECT_GT(CountNear(shot, 200, 240 + 95, 340, 240 + 170, Color::Rgb(0xB8C2CC)), 1500) << "the placeholder disc";
    EXPECT_GT(CountNear(shot, 255, 230 + 350, 270, 230 + 395, Color::Rgb(0xE3EEF8)), 300) << "the id band";
    EXPECT_GT(CountNear(shot, 380, 230 + 355, 410, 230 + 390, Color::Rgb(0x2E5E8C)), 500) << "the copy button";

    const char* keep = std::getenv("CLUB_SCREENSHOT_DIR");
    auto path = std::filesystem::path(keep != nullptr ? keep : DataFolder().string()) / "manager_popup.png";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(shot.SavePng(path.string()));
}

} // namespace
