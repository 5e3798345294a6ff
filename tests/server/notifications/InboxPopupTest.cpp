/*
 * Drives the inbox popup on a small hand-built scene with a pager, two tab sets and the action
 * handler. Messages go in through a simulated download, the popup shows them as table rows, and
 * closing it moves the unread ones in front of the read ones. The fixture's event callbacks record
 * what is published meanwhile, so tests check the lists, the views and the events against each
 * other. Two tests go round the popup: one adds a local message to the model, the other draws a
 * single row view repeatedly.
 */
#include "support/InitialDownload.h"
#include "support/LogAssertions.h"
#include "support/UiFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/device/LocalClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "server/analytics/AnalyticsScreenViews.h"
#include "server/gamedata/GameData.h"
#include "server/notifications/InboxNotificationsModel.h"
#include "server/notifications/NotificationMessageTableRowData.h"
#include "server/notifications/NotificationMessageTableRowView.h"
#include "server/notifications/NotificationsInboxActionHandler.h"
#include "server/notifications/NotificationsInboxPopupController.h"
#include "server/notifications/NotificationsInboxTemplates.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/navigation/PaginationInterface.h"
#include "ui/navigation/TabManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/submenus/SubMenuType.h"
#include "ui/tables/TableView.h"

#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Action = NotificationMessageModel::NotificationAction;
using Message = std::shared_ptr<NotificationMessageModel>;
using platform::engine::GameObject;
using platform::engine::Ref;
using testing::ElementsAre;
namespace ui = platform::gui::ui;

// Builds a message directly, without a download, for tests that feed a row view by hand. Title and
// text derive from the id in the same way as those of Inbox().
Message Make(const std::string& id, Action action, bool read)
{
    auto m = std::make_shared<NotificationMessageModel>();
    m->Id = id;
    m->MessageTitle = "title " + id;
    m->MessageContent = "text " + id;
    m->MessageAction = action;
    m->Read = read;
    return m;
}

// A message of the download.
struct Listed {
    std::string id;
    Action action;
    // The flag as the download sends it. It is separate from the list the message is put in, so a
    // test can make the two disagree.
    bool read;
};

// Keeps the order of the list, so that ElementsAre on the result checks the order as well as the
// members.
std::vector<std::string> Ids(const std::vector<Message>& messages)
{
    std::vector<std::string> ids;
    for (const auto& m : messages) ids.push_back(m->Id);
    return ids;
}

// The main scene's pager and the squad and market tab sets the inbox actions lead to; the squad
// page shows its second tab to begin with.
class InboxPopupTest : public UiFixture {
protected:
    // The handler gets its tab sets before any popup opens, since a tapped message is carried out
    // through them. The market tabs are left without an active tab, which a test later reads as
    // index -1 to prove that they were not touched.
    void SetUp() override
    {
        UiFixture::SetUp();
        platform::device::LocalClock::SetSource([] { return NOW; });
        mainScene->AddComponent<PaginationInterface>();
        auto& handler = mainScene->AddComponent<NotificationsInboxActionHandler>();
        handler.teamScreenTabs = &Tabs("TeamTabs", 3);
        handler.marketScreenTabs = &Tabs("MarketTabs", 3);
        // Starting on index 1 makes a jump to the line-up at index 0 visible; had the first tab
        // been active already, the test could not tell a switch from no switch.
        handler.teamScreenTabs->ActivateTabContent(1, false);
        Keep(Core::events->Subscribe(EventSystems::Callback<&InboxPopupTest::OnReceived>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&InboxPopupTest::OnOpened>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&InboxPopupTest::OnSubMenu>(this)));
    }

    // Gives the tab set count content objects as children, named by index: Tabs("TeamTabs", 3)
    // makes TeamTabs0, TeamTabs1 and TeamTabs2. Their order in tabContents is the tab index.
    TabManager& Tabs(const std::string& name, int count)
    {
        auto object = GameObject::Create(name);
        auto& tabs = object->AddComponent<TabManager>();
        for (int i = 0; i < count; ++i) {
            auto content = GameObject::Create(name + std::to_string(i));
            content->SetParent(object);
            tabs.tabContents.push_back(content);
        }
        return tabs;
    }

    // A club whose inbox holds these messages, titled "title <id>" and "text <id>".
    InboxNotificationsModel& Inbox(const std::vector<Listed>& unread, const std::vector<Listed>& read)
    {
        // Loads a new download on each call, so calling it again within a test gives the club a
        // different inbox. The returned reference is to the model then held by GameData; fetch it
        // anew after another load.
        testsupport::InitialDownload download;
        download.EmptyInbox();
        // The pair's second value picks the list, while the flag sent comes from the message
        // itself. {"u1", GOTO_AUCTIONS, true} thus lands in the unread list although it is flagged
        // as read.
        for (const auto& [list, isUnread] : {std::pair{&unread, true}, std::pair{&read, false}}) {
            for (const Listed& m : *list) {
                download.AddMessage(isUnread,
                    {{"id", m.id}, {"title", "title " + m.id}, {"message", "text " + m.id}, {"action", int(m.action)},
                        {"read", m.read}});
            }
        }
        EXPECT_TRUE(download.Load(app));
        return *Core::GameData->InboxNotifications;
    }

    // Shows the popup, runs one frame and looks for it by name among the root objects of the
    // active scene. The result is empty when no root has that name, so callers assert on it first.
    // It also turns false once the popup is destroyed, which is how the tests see that it closed.
    Ref<NotificationsInboxPopupController> Open()
    {
        Popups().ShowNotificationsInboxPopup();
        Frame();
        auto popup = app.GetSceneManager().GetActiveScene()->GetRootGameObjects();
        for (const auto& root : popup) {
            if (root && root->Name() == NotificationsInboxTemplates::INBOX_POPUP) {
                return root->GetComponent<NotificationsInboxPopupController>();
            }
        }
        return {};
    }

    // Keeps the message pointer of the event, so a test can check that it is the very object in
    // the inbox and not an equal copy.
    void OnReceived(const EventSystems::InboxNotificationReceived& e) { received.push_back(e.NotificationMessage); }
    // The popup tests find this at 0 while the popup is still open and at 1 after it has closed,
    // so despite the event's name it counts closings.
    void OnOpened(EventSystems::InboxNotificationOpened) { ++opened; }
    void OnSubMenu(const EventSystems::SubMenuEnter& e) { subMenus.push_back(e.SubMenu); }

    // Fixed clock reading, 3 April 2026 at 10:00 local time, so a date stamped on a local message
    // can be compared exactly.
    static constexpr DateTime NOW{std::chrono::local_days{std::chrono::year{2026} / 4 / 3} + std::chrono::hours{10}};

    std::vector<Message> received;
    int opened = 0;
    std::vector<SubMenuType> subMenus;
};

TEST_F(InboxPopupTest, ListsUnreadThenReadAndMarksAllReadOnClose)
{
    // u1 is flagged read in the unread list and r1 unread in the read list. Both flags must be
    // overruled by the list once the popup is shown, which the Read check in the loop proves.
    auto& inbox = Inbox({{"u1", Action::GOTO_AUCTIONS, true}, {"u2", Action::NONE, false}},
        {{"r1", Action::GOTO_SPONSORS, false}, {"r2", Action::GOTO_CUP_STANDINGS, true},
            {"r3", Action::GOTO_BUILDING, true}});
    // Copies the pointers in the expected row order before the popup opens, so each row can be
    // compared by identity with the inbox's message.
    const std::vector<Message> shown = {inbox.UnreadNotifications[0], inbox.UnreadNotifications[1],
        inbox.ReadNotifications[0], inbox.ReadNotifications[1], inbox.ReadNotifications[2]};

    // Gives the popup's screen view something to return to. It is set before the capture starts,
    // so the home line looked for later can't come from this call.
    Core::analyticsScreenViews->SetMainScreen(Core::analyticsScreenViews->Home);
    testing::internal::CaptureStderr();
    auto popup = Open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->notificationsTableView);
    EXPECT_TRUE(popup->notificationsTableView->GetGameObject().ActiveSelf());
    EXPECT_FALSE(popup->noMessagesObject->ActiveSelf());

    // The views belong to the open popup, so everything about them is checked before the back key
    // is pressed.
    const auto& views = popup->notificationsTableView->RowViews();
    ASSERT_EQ(views.size(), 5u);
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(shown[i]->Id);
        auto& view = static_cast<NotificationMessageTableRowView&>(*views[i]);
        const bool unread = i < 2;
        EXPECT_EQ(view.notificationModel, shown[i]) << "the row holds the inbox's own message";
        EXPECT_EQ(shown[i]->Read, !unread);
        EXPECT_EQ(view.notificationTitle->Text(), "title " + shown[i]->Id);
        EXPECT_EQ(view.notificationMessage->Text(), "text " + shown[i]->Id);
        // This image is expected to be active on the unread rows, indexes 0 and 1, and hidden on
        // the three read ones.
        EXPECT_EQ(view.readBackgroundImage->GetGameObject().ActiveSelf(), unread);
        EXPECT_EQ(
            view.notificationIcon->color, unread ? view.unreadNotificationIconTint : view.readNotificationIconTint);
    }
    // No picture for no action; clickable only where the action leads somewhere.
    auto& u1 = static_cast<NotificationMessageTableRowView&>(*views[0]);
    auto& u2 = static_cast<NotificationMessageTableRowView&>(*views[1]);
    EXPECT_TRUE(u1.notificationIcon->GetGameObject().ActiveSelf());
    EXPECT_FALSE(u2.notificationIcon->GetGameObject().ActiveSelf());
    EXPECT_TRUE(u1.buttonComponent->Interactable());
    EXPECT_FALSE(u2.buttonComponent->Interactable());
    EXPECT_EQ(opened, 0);

    // Closing takes time, so the popup, the lists and the event count are checked only after a
    // further second has run.
    PressBack();
    Advance(1.0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(popup);
    EXPECT_TRUE(inbox.UnreadNotifications.empty());
    // The unread messages go in front of the read ones and keep their own order, which leaves the
    // newest group first without any sorting by date.
    EXPECT_THAT(Ids(inbox.ReadNotifications), ElementsAre("u1", "u2", "r1", "r2", "r3"));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(LoggedOutsideProduction(log, "current screen to notifications_inbox (POPUP)"));
    // Searching only behind the first mention of the inbox proves the order of the two lines.
    // Where the name isn't in the log, find gives npos and npos + 1 wraps to 0, so substr takes
    // the whole log instead of throwing.
    EXPECT_TRUE(LoggedOutsideProduction(
        log.substr(log.find("notifications_inbox") + 1), "current screen to home (MAIN_SCREEN)"))
        << "the popup's screen view is popped when it closes";
}

TEST_F(InboxPopupTest, ClosingWithNothingUnreadChangesNoListAndStillReports)
{
    struct Case {
        const char* name;
        bool withInbox;
    };
    // The inbox case runs first and the second load then takes the inbox away. The fixture is
    // shared by both rounds, hence the reset of the counter at the top.
    for (const Case c : {Case{"all read", true}, Case{"no inbox", false}}) {
        SCOPED_TRACE(c.name);
        opened = 0;
        std::vector<Message> before;
        if (c.withInbox) {
            // A copy of the vector but not of the messages: comparing it after closing checks that
            // the same objects are still there in the same order.
            before = Inbox({}, {{"r1", Action::NONE, true}, {"r2", Action::GOTO_AUCTIONS, true}}).ReadNotifications;
        } else {
            ASSERT_TRUE(testsupport::InitialDownload().NoInbox().Load(app));
        }
        auto popup = Open();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->notificationsTableView->GetGameObject().ActiveSelf(), c.withInbox);
        // The table and the empty notice exclude each other. The model may be null altogether, so
        // the popup has to open and close without one.
        EXPECT_EQ(popup->noMessagesObject->ActiveSelf(), !c.withInbox);

        PressBack();
        Advance(1.0);
        EXPECT_FALSE(popup);
        EXPECT_EQ(opened, 1);
        if (c.withInbox) {
            EXPECT_TRUE(Core::GameData->InboxNotifications->UnreadNotifications.empty());
            EXPECT_EQ(Core::GameData->InboxNotifications->ReadNotifications, before);
        } else {
            EXPECT_FALSE(Core::GameData->InboxNotifications);
        }
    }
}

TEST_F(InboxPopupTest, AuctionWinAddsALocalUnreadMessageInFront)
{
    // The title and content of a local message are looked up as localized texts, so the English
    // strings must be loaded before the message is made.
    LoadEnglish();
    auto& inbox = Inbox({{"u1", Action::NONE, false}}, {});
    inbox.AppendLocalInboxNotification(Action::GOTO_AUCTIONS);

    // A local message has the fixed id LOCAL and goes before the downloaded ones. Because the id
    // is constant, it can't tell two local messages apart.
    ASSERT_THAT(Ids(inbox.UnreadNotifications), ElementsAre("LOCAL", "u1"));
    const auto& local = *inbox.UnreadNotifications[0];
    EXPECT_EQ(local.MessageAction, Action::GOTO_AUCTIONS);
    EXPECT_EQ(local.MessageType, NotificationMessageModel::NotificationType::INFO);
    EXPECT_FALSE(local.Read);
    EXPECT_EQ(local.Date, NOW) << "the device's local time";
    EXPECT_EQ(local.ActionLabel, "");
    EXPECT_EQ(local.MessageTitle, "Auction won!");
    EXPECT_EQ(local.MessageContent, "The player you bid for is joining your club.");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], inbox.UnreadNotifications[0]);

    testing::internal::CaptureStderr();
    // An action without a local text is refused with a log line. The list stays at two messages,
    // LOCAL and u1, and no second event is published.
    inbox.AppendLocalInboxNotification(Action::GOTO_SPONSORS);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(
        LoggedOutsideProduction(log, "[Inbox Notifications] Trying to add a non supported action: GOTO_SPONSORS"));
    EXPECT_EQ(inbox.UnreadNotifications.size(), 2u);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(InboxPopupTest, ARowViewDrawnAgainTakesTheNewMessagesAction)
{
    // One view is given three messages in turn, as when a table reuses its rows. Each SetData has
    // to replace all that the previous one set, including the stored action.
    auto row = platform::engine::Instantiate(NotificationsInboxTemplates::MessageRow(), mainScene);
    auto view = row->GetComponent<NotificationMessageTableRowView>();
    ASSERT_TRUE(view);

    view->SetData(std::make_shared<NotificationMessageTableRowData>(Make("a", Action::GOTO_AUCTIONS, false)), 0);
    EXPECT_TRUE(view->notificationAction);
    EXPECT_TRUE(view->buttonComponent->Interactable());
    EXPECT_TRUE(view->notificationIcon->GetGameObject().ActiveSelf());

    // This action has neither a target nor a picture, so the action, the button state and the icon
    // left from the auction message must all be cleared.
    view->SetData(std::make_shared<NotificationMessageTableRowData>(Make("c", Action::GOTO_CUP_STANDINGS, true)), 0);
    EXPECT_FALSE(view->notificationAction);
    EXPECT_FALSE(view->buttonComponent->Interactable());
    EXPECT_FALSE(view->notificationIcon->GetGameObject().ActiveSelf());
    // Calling the click handler directly gets past the disabled button, which would otherwise hide
    // an old action still stored in the view. The pager has shown no page in this test, so -1
    // means that nothing navigated.
    view->OnMessageActionClick();
    EXPECT_EQ(Core::pagination->CurrentPage(), -1) << "the auction's action is gone";

    // With no handler in the scene a message leads nowhere, so it is not offered as a tap.
    Core::notificationsInboxActionHandler = {};
    view->SetData(std::make_shared<NotificationMessageTableRowData>(Make("b", Action::GOTO_BUILDING, false)), 0);
    EXPECT_FALSE(view->notificationAction);
    EXPECT_FALSE(view->buttonComponent->Interactable());
}

TEST_F(InboxPopupTest, TappingAFormationMessageClosesThePopupAndShowsTheLineUp)
{
    auto& inbox = Inbox({{"u1", Action::GOTO_SPONSORS, false}, {"u2", Action::GOTO_FORMATION_PLAYER_ADDED, false}},
        {{"r1", Action::NONE, true}});
    // Rows come out as u1, u2, r1, so index 1 is the formation message. The neighbour u1 leads
    // elsewhere, which would show up if the wrong row took the tap.
    auto popup = Open();
    ASSERT_TRUE(popup);
    Advance(0.5);
    const auto& views = popup->notificationsTableView->RowViews();
    ASSERT_EQ(views.size(), 3u);
    driver.Tap(*views[1]);
    Advance(1.0);

    EXPECT_FALSE(popup);
    // The popup must also give up its place in the back key handling when it closes through a tap;
    // otherwise a later back press would reach a popup that is gone.
    EXPECT_EQ(BackKey().Count(), 0u);
    EXPECT_TRUE(inbox.UnreadNotifications.empty());
    // Tapping one message marks the others read too: u1 was not tapped, yet it moves along with
    // u2, just as on closing with the back key.
    EXPECT_THAT(Ids(inbox.ReadNotifications), ElementsAre("u1", "u2", "r1"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Core::pagination->CurrentPage(), PaginationInterface::SQUAD_PAGE);
    auto& team = *Core::notificationsInboxActionHandler->teamScreenTabs;
    // Down from the index 1 set up by the fixture, with the content objects switched to match.
    EXPECT_EQ(team.currentTabIndex, 0);
    EXPECT_TRUE(team.tabContents[0]->ActiveSelf());
    EXPECT_FALSE(team.tabContents[1]->ActiveSelf());
    EXPECT_EQ(Core::notificationsInboxActionHandler->marketScreenTabs->currentTabIndex, -1);
    EXPECT_TRUE(subMenus.empty());
}

} // namespace
