/*
 * Starts the main scene over a downloaded inbox with one unread message and follows a player's
 * taps from the top bar to the squad page. The download has to be loaded before the scene, and the
 * fixture then waits for the scene to be active and for its pager to exist, because the test reads
 * the pager straight away. One tap on the row is then checked in three places: the page shown, the
 * popup and the inbox lists.
 */
#include "support/InitialDownload.h"
#include "support/MainScenesFixture.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "server/gamedata/GameData.h"
#include "server/notifications/InboxNotificationsModel.h"
#include "server/notifications/NotificationMessageModel.h"
#include "server/notifications/NotificationMessageTableRowView.h"
#include "server/notifications/NotificationsInboxTemplates.h"
#include "server/startup/GameScenes.h"
#include "ui/navigation/MainFrameTemplates.h"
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
        ASSERT_TRUE(testsupport::InitialDownload()
                        .EmptyInbox()
                        .AddMessage(true, "A new player", "He joined your squad", Action::GOTO_FORMATION_PLAYER_ADDED)
                        .Load(app));
        ASSERT_TRUE(app.GetSceneManager().LoadScene(GameScenes::MAIN_SCENE));
        // Waits on two conditions, as the test dereferences Core::pagination in its first line; an
        // active scene of the right name alone would not prove that the pager is there.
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
    driver.Tap(testsupport::PartPath(
        {MainFrameTemplates::TOP_BAR, MainFrameTemplates::TOP_BAR_CONTENT, MainFrameTemplates::INBOX}));
    RunFor(1.0);
    const auto popup = Find(NotificationsInboxTemplates::INBOX_POPUP);
    ASSERT_TRUE(popup) << "the top bar's inbox button opens the inbox";
    // Searching below the popup, not the whole scene, ties the tapped row to this inbox.
    const auto row = popup->GetComponentInChildren<NotificationMessageTableRowView>();
    ASSERT_TRUE(row);

    driver.Tap(*row);
    RunFor(1.0);
    EXPECT_EQ(Core::pagination->CurrentPage(), PaginationInterface::SQUAD_PAGE);
    EXPECT_FALSE(Find(NotificationsInboxTemplates::INBOX_POPUP)) << "every open popup closes";
    EXPECT_TRUE(Core::GameData->InboxNotifications->UnreadNotifications.empty()) << "closing marks it read";
}

} // namespace
