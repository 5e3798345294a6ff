/*
 * Alters a sample download through chained calls, loads it into the app and reads the values back
 * from the global store, then checks that a document without its manager section is refused.
 */
#include "support/InitialDownload.h"
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "server/gamedata/GameData.h"
#include "server/manager/ManagerModel.h"
#include "server/notifications/InboxNotificationsModel.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <gtest/gtest.h>

namespace {

using Action = NotificationMessageModel::NotificationAction;
using InitialDownloadTest = UiFixture;

// The changes go into the document, so they reach the store only through the game's readers.
TEST_F(InitialDownloadTest, ChangesReachTheStoreThroughTheReaders)
{
    testsupport::InitialDownload download;
    // Counted before the chain adds a player, so the test does not depend on how many the sample
    // holds.
    const std::size_t players = download.Json()["team"]["players"].size();
    ASSERT_TRUE(download.HardCoins(250)
                    .SoftCoins(4.5)
                    .Consumables(1, 2, 3)
                    .ManagerName("Coach")
                    .AddPlayer("extra", {{"name", "Extra, Test"}, {"dorsal", 99}})
                    .EmptyInbox()
                    .AddMessage(true, "New sponsor", "A bakery.", Action::GOTO_SPONSORS)
                    .Load(app));

    const GameData& store = *Core::GameData;
    EXPECT_EQ(store.Manager->HardCoinBalance, 250);
    EXPECT_EQ(store.Manager->Username, "Coach");
    EXPECT_FLOAT_EQ(store.Team->SoftCoinsBalance, 4.5f);
    // Three different amounts, so that consumables mixed up by a reader would be noticed.
    EXPECT_EQ(store.Team->InjuryConsumibleBalance, 1);
    EXPECT_EQ(store.Team->ConditionConsumibleBalance, 2);
    EXPECT_EQ(store.Team->MoralConsumibleBalance, 3);
    // Asserted rather than expected, because back() on an empty list would be undefined. The added
    // player comes last.
    ASSERT_EQ(store.Team->Players.size(), players + 1);
    EXPECT_EQ(store.Team->Players.back()->Name, "Extra, Test");
    // EmptyInbox() ran before AddMessage(), so the new message is the single one left. Element 0
    // is read below, hence the assert.
    ASSERT_EQ(store.InboxNotifications->UnreadNotifications.size(), 1u);
    EXPECT_TRUE(store.InboxNotifications->ReadNotifications.empty());
    EXPECT_EQ(store.InboxNotifications->UnreadNotifications[0]->MessageAction, Action::GOTO_SPONSORS);
}

TEST_F(InitialDownloadTest, ADocumentTheReadersRefuseFailsTheLoad)
{
    EXPECT_FALSE(testsupport::InitialDownload().Edit([](nlohmann::json& d) { d.erase("manager"); }).Load(app));
}

} // namespace
