#include "support/Screenshots.h"
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SdlRenderer.h"
#include "server/gamedata/GameData.h"
#include "server/notifications/InboxNotificationsModel.h"
#include "server/notifications/NotificationsInboxActionHandler.h"
#include "ui/popups/PopupManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using platform::render::Color;
using platform::render::Image;

namespace {

using Action = NotificationMessageModel::NotificationAction;

using testsupport::CountNear;

using InboxScreenshotTest = UiFixture;

TEST_F(InboxScreenshotTest, DrawsUnreadRowsAndEveryActionPictureWithoutPlaceholders)
{
    LoadEnglish();
    mainScene->AddComponent<NotificationsInboxActionHandler>();
    Core::GameData = std::make_shared<GameData>();
    Core::GameData->InboxNotifications = std::make_shared<InboxNotificationsModel>();
    auto& inbox = *Core::GameData->InboxNotifications;
    for (Action action : {Action::GOTO_BUILDING, Action::GOTO_FORMATION_PLAYER_ADDED, Action::GOTO_SPONSORS,
             Action::GOTO_DAILY_PLAYER_OFFER, Action::GOTO_AUCTIONS, Action::NONE}) {
        auto message = std::make_shared<NotificationMessageModel>();
        message->MessageTitle = NotificationMessageModel::ActionName(action);
        message->MessageContent = "What happened at the club.";
        message->MessageAction = action;
        (inbox.UnreadNotifications.size() < 3 ? inbox.UnreadNotifications : inbox.ReadNotifications).push_back(message);
    }

    Core::popupManager->ShowNotificationsInboxPopup();
    Advance(1.0);

    testing::internal::CaptureStderr();
    auto drawn = testsupport::DrawScreen();
    ASSERT_TRUE(drawn) << drawn.GetError().message;
    platform::render::Image shot = std::move(*drawn);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("[Sprites] Unknown sprite name"), std::string::npos) << log;
    // At half size: the rows start at y 195 and take 79 pixels each; the right edge holds no text.
    constexpr Color UNREAD = Color::Rgb(0xE3EEF8);
    EXPECT_GT(CountNear(shot, 470, 200, 488, 265, UNREAD), 900) << "the first row is drawn unread";
    EXPECT_EQ(CountNear(shot, 470, 436, 488, 500, UNREAD), 0) << "the fourth row is drawn read";
    EXPECT_GT(CountNear(shot, 63, 226, 69, 238, Color::Rgb(0x2E5E8C)), 50) << "the building picture";

    const auto path = testsupport::ScreenshotFolder() / "inbox_popup.png";
    ASSERT_TRUE(shot.SavePng(path.string()));
}

} // namespace
