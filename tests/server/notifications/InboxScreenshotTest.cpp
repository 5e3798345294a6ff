/*
 * Renders the inbox popup with six messages, three unread and three read, and judges the picture
 * by its pixels. Together the messages use five actions with a picture and one without. The popup
 * is left to settle before the shot, and colours are then measured as shares of a row or icon
 * area, which tolerates text and edges.
 */
#include "support/InitialDownload.h"
#include "support/ScreenShot.h"
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRegistry.h"
#include "server/notifications/NotificationMessageModel.h"
#include "server/notifications/NotificationsInboxActionHandler.h"
#include "server/notifications/NotificationsInboxTemplates.h"
#include "ui/popups/PopupManager.h"
#include "ui/theme/Palette.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Action = NotificationMessageModel::NotificationAction;
using Inbox = NotificationsInboxTemplates;
using InboxScreenshotTest = UiFixture;

// Builds the path of a row or of a part in it: Row(3, Inbox::ROW_ICON) names the icon in ROW[3]
// below the popup's list. Without a part the last entry is empty and the callers measure the row
// itself.
std::string Row(int index, std::string_view part = {})
{
    return testsupport::PartPath(
        {Inbox::INBOX_POPUP, Inbox::MESSAGES_ROWS, std::string(Inbox::ROW) + "[" + std::to_string(index) + "]", part});
}

TEST_F(InboxScreenshotTest, DrawsUnreadRowsAndEveryActionPictureWithoutPlaceholders)
{
    LoadEnglish();
    mainScene->AddComponent<NotificationsInboxActionHandler>();
    testsupport::InitialDownload download;
    download.EmptyInbox();
    int added = 0;
    for (Action action : {Action::GOTO_BUILDING, Action::GOTO_FORMATION_PLAYER_ADDED, Action::GOTO_SPONSORS,
             Action::GOTO_DAILY_PLAYER_OFFER, Action::GOTO_AUCTIONS, Action::NONE}) {
        // The counter is compared before it is raised, so messages 0 to 2 are unread and 3 to 5
        // read. As unread ones are listed first, row numbers equal the order of adding.
        download.AddMessage(
            added++ < 3, NotificationMessageModel::ActionName(action), "What happened at the club.", action);
    }
    ASSERT_TRUE(download.Load(app));

    Core::popupManager->ShowNotificationsInboxPopup();
    Advance(1.0);

    std::vector<std::string> warnings;
    // Has to be in place before the shot, so that sprite warnings raised while drawing are
    // collected.
    platform::render::SpriteRegistry::Shared().SetWarningSink([&](const std::string& w) { warnings.push_back(w); });
    const auto shot = testsupport::ScreenShot::Take(driver, "inbox_popup.png");
    // The message is evaluated only on failure, so front() is not called on an empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_GT(shot.ShareNear(Row(0), Palette::ROW_UNREAD), 0.6f) << "the first row is drawn unread";
    // The fourth row is drawn read: white, its text's edges only near the unread blue.
    EXPECT_FALSE(driver.Visible(Row(3, Inbox::ROW_UNREAD_BACKGROUND)));
    EXPECT_GT(shot.ShareNear(Row(3), Palette::ROW, 10), 0.6f);
    EXPECT_LT(shot.ShareNear(Row(3), Palette::ROW_UNREAD), 0.01f);
    // Stops before the sixth row, whose action is NONE and which therefore shows no icon.
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(shot.Uncovered(Row(row, Inbox::ROW_ICON)));
        EXPECT_TRUE(shot.NotFlat(Row(row, Inbox::ROW_ICON)));
    }
    EXPECT_GT(shot.ShareNear(Row(0, Inbox::ROW_ICON), Palette::ACTION), 0.4f) << "the building picture";
}

} // namespace
