/*
 * Checks the top bar's balances, inbox badge and placement against the loaded club and the events
 * that announce changes. SetUp loads a club without opening the bar, so each test can change data
 * or screen insets before OpenBar builds it. Later changes go through the game data and an event,
 * or through a new load, and the labels are then read by path. How much time is advanced matters:
 * spends, gains and the badge's fade each have their own timing.
 */
#include "support/InitialDownload.h"
#include "support/UiFixture.h"

#include "core/economy/EconomyItem.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "server/notifications/InboxNotificationsModel.h"
#include "server/notifications/NotificationMessageModel.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/TeamModel.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/navigation/PaginationInterface.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

namespace {

using platform::engine::GameObject;
using platform::engine::Ref;
using Frame = MainFrameTemplates;
namespace ui = platform::gui::ui;

class TopBarTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        ASSERT_TRUE(Club(12.5, 3).HardCoins(120).NoInbox().Load(app));
    }

    static testsupport::InitialDownload Club(double softCoins, int morale)
    {
        testsupport::InitialDownload club;
        // The arguments are injuries, condition and morale in that order, as the first test reads
        // them back; different numbers make a mix-up show.
        club.SoftCoins(softCoins).Consumables(1, 2, morale);
        return club;
    }

    void OpenBar()
    {
        // Replaces the reference to an earlier bar but does not destroy that bar.
        bar = platform::engine::Instantiate(MainFrameTemplates::TopBar());
        Frame();
    }

    static std::string ValuePath(const char* balance)
    {
        return testsupport::PartPath({Frame::TOP_BAR, Frame::TOP_BAR_CONTENT, balance, Frame::BALANCE_VALUE});
    }
    std::string Value(const char* balance) { return driver.Text(ValuePath(balance)); }

    void Unread(int count)
    {
        // With NoInbox in SetUp there is no model yet, so the first call creates one.
        if (!Core::GameData->InboxNotifications)
            Core::GameData->InboxNotifications = std::make_shared<InboxNotificationsModel>();
        auto& unread = Core::GameData->InboxNotifications->UnreadNotifications;
        unread.clear();
        // Only the number of entries matters here, so the messages stay blank.
        for (int i = 0; i < count; ++i) unread.push_back(std::make_shared<NotificationMessageModel>());
        // Changing the list alone tells the bar nothing; the event makes it count again.
        Core::events->Trigger<EventSystems::InboxNotificationOpened>();
    }

    Ref<GameObject> bar;
};

TEST_F(TopBarTest, TheBalancesFollowGameDataAndItsBalanceEvents)
{
    OpenBar();
    EXPECT_EQ(Value(Frame::HARD_COIN), "120");
    EXPECT_EQ(Value(Frame::SOFT_COIN), "12.50 M");
    EXPECT_EQ(Value(Frame::MORALE), "3");
    EXPECT_EQ(Value(Frame::CONDITION), "2");
    EXPECT_EQ(Value(Frame::INJURIES), "1");

    // Spends count down at once; a gain waits for its flying coins, then catches up.
    Core::GameData->Team->AddCash(-12.25f);
    Core::GameData->Team->AddHardCoin(-20);
    // A second is enough for both spends to finish counting: 12.50 - 12.25 = 0.25 and 120 - 20 =
    // 100.
    Advance(1.0);
    EXPECT_EQ(Value(Frame::SOFT_COIN), "0.25 M");
    EXPECT_EQ(Value(Frame::HARD_COIN), "100");
    Core::GameData->Team->AddEconomy(EconomyItem::CONSUMIBLE_MORALE, 4.9f);
    Advance(1.0);
    // One second after the gain the old number still stands, as the coins are on their way.
    EXPECT_EQ(Value(Frame::MORALE), "3");
    Advance(3.0);
    // 3 + 4.9 is 7.9 and is shown as 7: the fraction is cut off, not rounded.
    EXPECT_EQ(Value(Frame::MORALE), "7");

    // A new club from the server, and the balances after a match, are shown at once.
    ASSERT_TRUE(Club(3.0, 0).Load(app));
    // Read with no time advanced, so a count that ran up or down to the new value would fail here.
    EXPECT_EQ(Value(Frame::SOFT_COIN), "3.00 M");
    EXPECT_EQ(Value(Frame::MORALE), "0");
    // Written straight into the model, which sends no event, so the trigger below has to be what
    // updates the label.
    Core::GameData->Team->MoralConsumibleBalance = 5;
    Core::events->Trigger<EventSystems::DataReceived::AfterMatchUpdateDataRecieved>();
    EXPECT_EQ(Value(Frame::MORALE), "5");

    Core::GameData->Team = nullptr;
    // The bar must cope with this event while there is no club.
    Core::events->Trigger<EventSystems::TeamEconomyBalanceUpdated>();
    EXPECT_EQ(Value(Frame::MORALE), "5") << "no club: the numbers stay";
}

// Each counter's largest realistic value is written whole at its font within its box.
TEST_F(TopBarTest, EveryCounterFitsItsLargestValue)
{
    // Each row sets either the soft coins or the whole number, which goes to all the other
    // counters at once; only the named counter is checked.
    const struct {
        const char* counter;
        float softCoins;
        int whole;
        std::string shown;
    } cases[] = {
        {Frame::SOFT_COIN, 999.99f, 0, "999.99 M"},
        {Frame::SOFT_COIN, -999.99f, 0, "-999.99 M"},
        {Frame::SOFT_COIN, 0.25f, 0, "0.25 M"},
        {Frame::HARD_COIN, 0, 99999, "99999"},
        {Frame::CONDITION, 0, 99999, "99999"},
        {Frame::MORALE, 0, 99999, "99999"},
        {Frame::INJURIES, 0, 99999, "99999"},
    };
    OpenBar();
    // Taken once before the loop; its left edge is the limit for the counters.
    const auto inbox = driver.Rect(testsupport::PartPath({Frame::TOP_BAR, Frame::TOP_BAR_CONTENT, Frame::INBOX}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_TRUE(testsupport::InitialDownload()
                        .SoftCoins(c.softCoins)
                        .Consumables(c.whole, c.whole, c.whole)
                        .HardCoins(c.whole)
                        .Load(app));
        // Sizes have to be current before they are measured, and no frame passes here to bring
        // that about.
        platform::gui::LayoutRebuilder::RebuildAll();
        auto* label = &driver.Part<platform::gui::Label>(ValuePath(c.counter));
        // Stops the test on a wrong text, since measuring it would say nothing about the intended
        // value.
        ASSERT_EQ(label->Text(), c.shown);
        const auto& layout = label->Layout();
        EXPECT_FALSE(layout.truncated);
        EXPECT_EQ(layout.lineCount, 1);
        EXPECT_LE(layout.extent.x, label->Rect()->Size().x) << "the text's width against its box";
        EXPECT_LE(label->Rect()->WorldQuad().Bounds().Max().x, inbox.x) << "clear of the inbox button";
    }
}

TEST_F(TopBarTest, TheInboxBadgeShowsAtOnceAndFadesAwayAtZero)
{
    OpenBar();
    auto badge = ui::Part<platform::gui::CanvasGroup>(
        *bar, testsupport::PartPath({Frame::TOP_BAR_CONTENT, Frame::INBOX_BADGE}));
    ASSERT_TRUE(badge);
    EXPECT_FALSE(badge->GetGameObject().ActiveSelf()) << "no inbox data yet";

    Unread(3);
    EXPECT_TRUE(badge->GetGameObject().ActiveSelf());
    // Full alpha with no time advanced, so the badge does not fade in.
    EXPECT_EQ(badge->alpha, 1.0f);
    EXPECT_EQ(
        driver.Text(testsupport::PartPath({Frame::TOP_BAR, Frame::TOP_BAR_CONTENT, Frame::INBOX_BADGE_COUNT})), "3");
    auto rect = badge->GetComponent<platform::gui::RectTransform>();
    EXPECT_GT(rect->LocalScale().x, 1.0f) << "its pulse plays";
    Advance(0.5);
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 1.0f);

    Unread(0);
    // Lands in the middle of the fade: the badge is still active and half transparent. The 0.2
    // seconds below bring the total to 0.35, when it is gone.
    Advance(0.15);
    EXPECT_TRUE(badge->GetGameObject().ActiveSelf());
    EXPECT_GT(badge->alpha, 0.0f);
    EXPECT_LT(badge->alpha, 1.0f);
    Advance(0.2);
    EXPECT_FALSE(badge->GetGameObject().ActiveSelf());

    Unread(1);
    EXPECT_TRUE(badge->GetGameObject().ActiveSelf()) << "shown at once";
    EXPECT_EQ(badge->alpha, 1.0f);
    // Longer than the 0.35 seconds in which the fade above ended, so a late end of it would have
    // hidden the badge by now.
    Advance(0.5);
    EXPECT_TRUE(badge->GetGameObject().ActiveSelf()) << "no fade left over to hide it";
}

TEST_F(TopBarTest, TheTopBarAndThePagesKeepClearOfTheUnsafeBand)
{
    struct Case {
        const char* name;
        float insetTop;
    };
    for (const Case& c : {Case{"desktop", 0.0f}, Case{"phone with a notch", 96.0f}}) {
        SCOPED_TRACE(c.name);
        // Set before the bar and the frame are built, so both are laid out with the inset; the
        // last argument is the top one.
        platform::gui::Screen::SetSafeInsets(0, 0, 0, c.insetTop);
        OpenBar();
        auto frame = platform::engine::Instantiate(MainFrameTemplates::MainFrame());
        Frame();
        auto barRect = ui::Part<platform::gui::RectTransform>(*bar, Frame::BAR);
        // The bar grows by the inset instead of moving down, so its background still fills the
        // band.
        EXPECT_FLOAT_EQ(barRect->Size().y, Sizes::TOP_BAR_HEIGHT + c.insetTop);
        auto content = ui::Part<platform::gui::RectTransform>(*bar, Frame::TOP_BAR_CONTENT);
        // World y points up and the screen is 1920 high, so with an inset of 96 the content ends
        // at 1824.
        EXPECT_FLOAT_EQ(content->WorldRect().Max().y, 1920.0f - c.insetTop) << "the bar's content is below the band";
        auto body = ui::Part<platform::gui::RectTransform>(
            *frame, testsupport::PartPath({Frame::PAGES, Frame::PAGE_NAMES[PaginationInterface::HOME_PAGE], "Body"}));
        // The page body leaves out the band and the bar as a share of the height; the inset of 96
        // alone takes 96 / 1920 = 0.05.
        EXPECT_FLOAT_EQ(body->AnchorMax().y, 1.0f - (c.insetTop + Sizes::TOP_BAR_HEIGHT) / 1920.0f);
        // Both are removed and a frame passes, so the next round starts without the screens of
        // this one.
        GameObject::Destroy(bar);
        GameObject::Destroy(frame);
        Frame();
    }
}

} // namespace
