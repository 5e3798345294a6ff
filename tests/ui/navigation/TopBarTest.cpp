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

#include <gmock/gmock.h>

#include <memory>
#include <string>

namespace {

using platform::engine::GameObject;
using platform::engine::Ref;
namespace ui = platform::gui::ui;

class TopBarTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        Core::GameData = std::make_shared<GameData>();
        Core::GameData->Manager = std::make_shared<ManagerModel>();
        Core::GameData->Manager->HardCoinBalance = 120;
        Core::GameData->Team = Team(12.5f, 3);
    }

    static std::shared_ptr<TeamModel> Team(float softCoins, int morale)
    {
        auto team = std::make_shared<TeamModel>();
        team->SoftCoinsBalance = softCoins;
        team->MoralConsumibleBalance = morale;
        team->ConditionConsumibleBalance = 2;
        team->InjuryConsumibleBalance = 1;
        return team;
    }

    void OpenBar()
    {
        bar = platform::engine::Instantiate(MainFrameTemplates::TopBar());
        Frame();
    }

    std::string Value(const char* name)
    {
        auto label = ui::Part<platform::gui::Label>(*bar, std::string("Bar/Content/Balances/") + name + "/Value");
        return label ? label->Text() : "(none)";
    }

    void Unread(int count)
    {
        if (!Core::GameData->InboxNotifications)
            Core::GameData->InboxNotifications = std::make_shared<InboxNotificationsModel>();
        auto& unread = Core::GameData->InboxNotifications->UnreadNotifications;
        unread.clear();
        for (int i = 0; i < count; ++i) unread.push_back(std::make_shared<NotificationMessageModel>());
        Core::events->Trigger<EventSystems::InboxNotificationOpened>();
    }

    Ref<GameObject> bar;
};

TEST_F(TopBarTest, TheBalancesFollowGameDataAndItsBalanceEvents)
{
    OpenBar();
    EXPECT_EQ(Value("HardCoin"), "120");
    EXPECT_EQ(Value("SoftCoin"), "12.50 M");
    EXPECT_EQ(Value("Morale"), "3");
    EXPECT_EQ(Value("Condition"), "2");
    EXPECT_EQ(Value("Injuries"), "1");

    Core::GameData->Team->AddCash(-12.25f);
    EXPECT_EQ(Value("SoftCoin"), "250 K");
    Core::GameData->Team->AddHardCoin(-20);
    EXPECT_EQ(Value("HardCoin"), "100");
    Core::GameData->Team->AddEconomy(EconomyItem::CONSUMIBLE_MORALE, 4.9f);
    EXPECT_EQ(Value("Morale"), "7");

    // A new club from the server, and the balances after a match.
    Core::GameData->Team = Team(3.0f, 0);
    Core::events->Trigger(EventSystems::DataReceived::GameDataReceived{true});
    EXPECT_EQ(Value("SoftCoin"), "3.00 M");
    EXPECT_EQ(Value("Morale"), "0");
    Core::GameData->Team->MoralConsumibleBalance = 5;
    Core::events->Trigger<EventSystems::DataReceived::AfterMatchUpdateDataRecieved>();
    EXPECT_EQ(Value("Morale"), "5");

    Core::GameData->Team = nullptr;
    Core::events->Trigger<EventSystems::TeamEconomyBalanceUpdated>();
    EXPECT_EQ(Value("HardCoin"), "-") << "no club, no numbers";
}

// Each counter's largest realistic value is written whole at its font within its box.
TEST_F(TopBarTest, EveryCounterFitsItsLargestValue)
{
    const struct {
        const char* counter;
        float softCoins;
        int whole;
        std::string shown;
    } cases[] = {
        {"SoftCoin", 999.99f, 0, "999.99 M"},
        {"SoftCoin", -999.99f, 0, "-999.99 M"},
        {"SoftCoin", 0.99999f, 0, "999.99 K"},
        {"HardCoin", 0, 99999, "99999"},
        {"Condition", 0, 99999, "99999"},
        {"Morale", 0, 99999, "99999"},
        {"Injuries", 0, 99999, "99999"},
    };
    OpenBar();
    const auto inbox = ui::Part<platform::gui::RectTransform>(*bar, "Bar/Content/Inbox")->WorldQuad().Bounds();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        auto team = Team(c.softCoins, c.whole);
        team->ConditionConsumibleBalance = c.whole;
        team->InjuryConsumibleBalance = c.whole;
        Core::GameData->Manager->HardCoinBalance = c.whole;
        Core::GameData->Team = team;
        Core::events->Trigger<EventSystems::TeamEconomyBalanceUpdated>();
        platform::gui::LayoutRebuilder::RebuildAll();
        auto label = ui::Part<platform::gui::Label>(*bar, std::string("Bar/Content/Balances/") + c.counter + "/Value");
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
    auto badge = ui::Part<platform::gui::CanvasGroup>(*bar, "Bar/Content/Inbox/Badge");
    ASSERT_TRUE(badge);
    EXPECT_FALSE(badge->GetGameObject().ActiveSelf()) << "no inbox data yet";

    Unread(3);
    EXPECT_TRUE(badge->GetGameObject().ActiveSelf());
    EXPECT_EQ(badge->alpha, 1.0f);
    EXPECT_EQ(ui::Part<platform::gui::Label>(*bar, "Bar/Content/Inbox/Badge/Count")->Text(), "3");
    auto rect = badge->GetComponent<platform::gui::RectTransform>();
    EXPECT_GT(rect->LocalScale().x, 1.0f) << "its pulse plays";
    Advance(0.5);
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 1.0f);

    Unread(0);
    Advance(0.15);
    EXPECT_TRUE(badge->GetGameObject().ActiveSelf());
    EXPECT_GT(badge->alpha, 0.0f);
    EXPECT_LT(badge->alpha, 1.0f);
    Advance(0.2);
    EXPECT_FALSE(badge->GetGameObject().ActiveSelf());

    Unread(1);
    EXPECT_TRUE(badge->GetGameObject().ActiveSelf()) << "shown at once";
    EXPECT_EQ(badge->alpha, 1.0f);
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
        platform::gui::Screen::SetSafeInsets(0, 0, 0, c.insetTop);
        OpenBar();
        auto frame = platform::engine::Instantiate(MainFrameTemplates::MainFrame());
        Frame();
        auto barRect = ui::Part<platform::gui::RectTransform>(*bar, "Bar");
        EXPECT_FLOAT_EQ(barRect->Size().y, 85.0f + c.insetTop);
        auto content = ui::Part<platform::gui::RectTransform>(*bar, "Bar/Content");
        EXPECT_FLOAT_EQ(content->WorldRect().Max().y, 1920.0f - c.insetTop) << "the bar's content is below the band";
        auto body = ui::Part<platform::gui::RectTransform>(*frame, "Pager/Content/Home/Body");
        EXPECT_FLOAT_EQ(body->AnchorMax().y, 1.0f - (c.insetTop + 85.0f) / 1920.0f);
        GameObject::Destroy(bar);
        GameObject::Destroy(frame);
        Frame();
    }
}

} // namespace
