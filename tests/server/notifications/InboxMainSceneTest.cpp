#include "support/MainScenesFixture.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "server/gamedata/GameData.h"
#include "server/notifications/InboxNotificationsModel.h"
#include "server/notifications/NotificationMessageModel.h"
#include "server/notifications/NotificationMessageTableRowView.h"
#include "server/startup/GameScenes.h"
#include "ui/navigation/PaginationInterface.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Action = NotificationMessageModel::NotificationAction;

// The main scene as a later launch shows it: the tutorial is done and the inbox holds messages.
class InboxMainSceneTest : public MainScenesFixture {
protected:
    void SetUp() override
    {
        MainScenesFixture::SetUp();
        auto inbox = std::make_shared<InboxNotificationsModel>();
        auto message = std::make_shared<NotificationMessageModel>();
        message->Id = "m1";
        message->MessageTitle = "A new player";
        message->MessageContent = "He joined your squad";
        message->MessageAction = Action::GOTO_FORMATION_PLAYER_ADDED;
        inbox->UnreadNotifications.push_back(message);
        Core::GameData->InboxNotifications = inbox;
        ASSERT_TRUE(app.GetSceneManager().LoadScene(GameScenes::MAIN_SCENE));
        ASSERT_TRUE(RunUntil([this] {
            const auto* active = app.GetSceneManager().GetActiveScene();
            return active != nullptr && active->Name() == GameScenes::MAIN_SCENE && Core::pagination;
        }));
        RunFor(0.5);
    }
};

TEST_F(InboxMainSceneTest, TappingAMessageLeadsWhereItSays)
{
    ASSERT_EQ(Core::pagination->CurrentPage(), PaginationInterface::HOME_PAGE);
    Tap(*Find("TopBar/Bar/Content/Inbox"));
    RunFor(1.0);
    const auto popup = Find("NotificationsInboxPopup");
    ASSERT_TRUE(popup) << "the top bar's inbox button opens the inbox";
    const auto row = popup->GetComponentInChildren<NotificationMessageTableRowView>();
    ASSERT_TRUE(row);

    Tap(row->GetGameObject());
    RunFor(1.0);
    EXPECT_EQ(Core::pagination->CurrentPage(), PaginationInterface::SQUAD_PAGE);
    EXPECT_FALSE(Find("NotificationsInboxPopup")) << "every open popup closes";
    EXPECT_TRUE(Core::GameData->InboxNotifications->UnreadNotifications.empty()) << "closing marks it read";
}

} // namespace
