/*
 * Renders the manager popup with two followed managers listed in its finder and checks the
 * resulting picture. The account, the downloaded club and the followed set are put into Core
 * first, because the popup is opened on top of that state and then given a second to settle. One
 * shot is taken, and the later checks read it by part path: first whether the parts are uncovered
 * and on screen, then how much of each part has its expected colour.
 */
#include "support/InitialDownload.h"
#include "support/ScreenShot.h"
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "platform/render/SpriteRegistry.h"
#include "server/accounts/UserManager.h"
#include "server/gamedata/GameData.h"
#include "server/manager/FollowingUsers.h"
#include "server/manager/ManagerModel.h"
#include "server/manager/ManagerPopupTemplates.h"
#include "server/manager/UserSearchTemplates.h"
#include "squad/models/TeamModel.h"
#include "ui/popups/PopupManager.h"
#include "ui/theme/Palette.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace {

class NamedAccount : public UserManagerImpl {
public:
    std::string GetUsername() override { return "Orla Quill"; }
    std::string GetPictureUrl() override { return "https://pictures.example.test/orla.png"; }
};

using ManagerPopupScreenshotTest = UiFixture;
using Popup = ManagerPopupTemplates;

TEST_F(ManagerPopupScreenshotTest, DrawsThePictureIdBandAndTheFollowedManagers)
{
    LoadEnglish();
    Core::userManager = std::make_shared<NamedAccount>();
    ASSERT_TRUE(testsupport::InitialDownload().ManagerId("mgr-hv-4411").TeamName("Hazelvale Albion").Load(app));

    // Followed managers are listed without a request.
    for (const auto& [club, managerId, managerName, rating] :
        {std::tuple{"Rookmere Rovers", "mgr-rm", "Tamsin Loe", 72.5f}, {"Wrenford Athletic", "mgr-wf", "", 58.25f}}) {
        auto team = std::make_shared<TeamModel>();
        team->Name = club;
        team->GeneralRating = rating;
        team->Manager = std::make_shared<ManagerModel>();
        // The followed set is keyed by the manager's Id, so the two clubs need different ones to
        // give two rows. The second has an empty name.
        team->Manager->Id = managerId;
        team->Manager->Username = managerName;
        Core::GameData->followingUsers->AddFollowingUser(team);
    }

    Core::popupManager->ShowManager();
    Advance(1.0);

    std::vector<std::string> warnings;
    // The sink goes in before the shot, so that warnings raised while drawing are collected in the
    // vector.
    platform::render::SpriteRegistry::Shared().SetWarningSink([&](const std::string& w) { warnings.push_back(w); });
    const auto shot = testsupport::ScreenShot::Take(driver, "manager_popup.png");
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // on an empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    const auto part = [](std::string_view path) { return testsupport::PartPath({Popup::MANAGER_POPUP, path}); };
    // Builds the path of one row's unfollow button below the finder; index 1, for example, gives
    // the ROW name followed by "[1]".
    const auto row = [&part](int index) {
        return part(testsupport::PartPath({Popup::FINDER, UserSearchTemplates::USERS_ROWS,
            std::string(UserSearchTemplates::ROW) + "[" + std::to_string(index) + "]", UserSearchTemplates::UNFOLLOW}));
    };
    // The id is written over its band; the rest stands clear.
    for (const std::string& path : {part(Popup::PICTURE), part(Popup::COPY_ID), row(0), row(1)}) {
        EXPECT_TRUE(shot.Uncovered(path));
        EXPECT_TRUE(shot.InsideScreen(path));
    }
    EXPECT_GT(shot.ShareNear(part(Popup::PICTURE), Palette::PORTRAIT), 0.45f) << "the placeholder disc";
    // Shares are lower limits: 0.6 leaves just under 40 percent of the band for the id text
    // written over it.
    EXPECT_GT(shot.ShareNear(part(Popup::ID_BAND), Palette::ROW_UNREAD), 0.6f) << "the id band";
    EXPECT_GT(shot.ShareNear(part(Popup::COPY_ID), Palette::ACTION), 0.8f) << "the copy button";
    EXPECT_GT(shot.ShareNear(row(0), Palette::UNFOLLOW), 0.75f) << "a followed row's unfollow button";
    EXPECT_GT(shot.ShareNear(row(1), Palette::UNFOLLOW), 0.75f) << "the second followed row";
}

} // namespace
