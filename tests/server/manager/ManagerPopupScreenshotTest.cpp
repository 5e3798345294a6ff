#include "support/Screenshots.h"
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "platform/render/SdlRenderer.h"
#include "server/accounts/UserManager.h"
#include "server/gamedata/GameData.h"
#include "server/manager/FollowingUsers.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/TeamModel.h"
#include "ui/popups/PopupManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

using platform::render::Color;
using platform::render::Image;

namespace {

class NamedAccount : public UserManagerImpl {
public:
    std::string GetUsername() override { return "Orla Quill"; }
    std::string GetPictureUrl() override { return "https://pictures.example.test/orla.png"; }
};

using testsupport::CountNear;

using ManagerPopupScreenshotTest = UiFixture;

TEST_F(ManagerPopupScreenshotTest, DrawsThePictureIdBandAndTheFollowedManagers)
{
    LoadEnglish();
    Core::userManager = std::make_shared<NamedAccount>();
    Core::GameData->Manager = std::make_shared<ManagerModel>();
    Core::GameData->Manager->Id = "mgr-hv-4411";
    Core::GameData->Team = std::make_shared<TeamModel>();
    Core::GameData->Team->Name = "Hazelvale Albion";

    // Followed managers are listed without a request.
    for (const auto& [club, managerId, managerName, rating] :
        {std::tuple{"Rookmere Rovers", "mgr-rm", "Tamsin Loe", 72.5f}, {"Wrenford Athletic", "mgr-wf", "", 58.25f}}) {
        auto team = std::make_shared<TeamModel>();
        team->Name = club;
        team->GeneralRating = rating;
        team->Manager = std::make_shared<ManagerModel>();
        team->Manager->Id = managerId;
        team->Manager->Username = managerName;
        Core::GameData->followingUsers->AddFollowingUser(team);
    }

    Core::popupManager->ShowManager();
    Advance(1.0);

    testing::internal::CaptureStderr();
    auto drawn = testsupport::DrawScreen();
    ASSERT_TRUE(drawn) << drawn.GetError().message;
    platform::render::Image shot = std::move(*drawn);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("[Sprites] Unknown sprite name"), std::string::npos) << log;

    // At half size the window is 460 by 800 around the centre (270, 480): its top is at y 80.
    EXPECT_GT(CountNear(shot, 200, 185, 340, 260, Color::Rgb(0xB8C2CC)), 1500) << "the placeholder disc";
    EXPECT_GT(CountNear(shot, 255, 430, 270, 475, Color::Rgb(0xE3EEF8)), 300) << "the id band";
    EXPECT_GT(CountNear(shot, 370, 435, 390, 470, Color::Rgb(0x2E5E8C)), 400) << "the copy button";
    EXPECT_GT(CountNear(shot, 453, 660, 459, 690, Color::Rgb(0x8C2E2E)), 100) << "a followed row's unfollow button";
    EXPECT_GT(CountNear(shot, 453, 785, 459, 815, Color::Rgb(0x8C2E2E)), 100) << "the second followed row";

    const auto path = testsupport::ScreenshotFolder() / "manager_popup.png";
    ASSERT_TRUE(shot.SavePng(path.string()));
}

} // namespace
