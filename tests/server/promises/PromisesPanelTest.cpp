#include "../selectors/SquadPageFixture.h"

#include "support/ScreenShot.h"

#include "core/events/DataReceivedEvents.h"
#include "core/settings/Preferences.h"
#include "core/time/DateUtils.h"
#include "market/offers/PromisesOfferModel.h"
#include "platform/gui/Button.h"
#include "platform/gui/Ui.h"
#include "platform/json/DateTime.h"
#include "server/notifications/NotificationsManager.h"
#include "server/players/PlayersInteractor.h"
#include "server/promises/PromisePlateController.h"
#include "server/promises/PromisesDataReceiver.h"
#include "server/promises/PromisesOfferController.h"
#include "server/promises/PromisesTemplates.h"
#include "ui/folding/PushingComponent.h"

#include <gmock/gmock.h>

namespace {

using Parts = PromisesTemplates;
namespace ui = platform::gui::ui;

class PromisesPanelTest : public SquadPageFixture {
protected:
    static std::string Panel(const std::string& part) { return std::string("Market/") + Parts::ROOT + "/" + part; }

    static std::shared_ptr<PromisesOfferModel> Set(int players, int minutesAhead = 90)
    {
        auto set = std::make_shared<PromisesOfferModel>();
        set->NextPlayersAtDate = Core::dateUtils->GetServerNowTime() + std::chrono::minutes{minutesAhead};
        set->Players.emplace();
        const char* names[] = {"Cloonee, Ardal", "Marsh, Wendell", "Quay, Tobin", "Extra, One"};
        for (int i = 0; i < players; ++i) {
            auto p = std::make_shared<PlayerModel>();
            p->Id = "pr" + std::to_string(i);
            p->Uid = "u-pr" + std::to_string(i);
            p->Name = names[i];
            p->Dorsal = 30 + i;
            p->Quality = 64 + i;
            p->HardCoinPrice = 30 + 5 * i;
            p->ServerOrigin = PlayerModel::Origin::PROMISES;
            set->Players->push_back(p);
        }
        return set;
    }

    void Open()
    {
        panel = platform::engine::Instantiate(ui::Screen("Market", {PromisesTemplates::PromisesPanel()}, 10));
        controller = ui::Part<PromisesOfferController>(*panel, Parts::ROOT);
        app.Advance(0.5);
    }

    bool Interactable()
    {
        return ui::Part<platform::gui::Button>(*panel, std::string(Parts::ROOT) + "/" + Parts::OPEN_BUTTON)
            ->Interactable();
    }
    bool Folded()
    {
        return ui::Part<PushingComponent>(*panel, std::string(Parts::ROOT) + "/" + Parts::PANEL)->isFolded;
    }

    platform::engine::Ref<platform::engine::GameObject> panel;
    platform::engine::Ref<PromisesOfferController> controller;
};

TEST_F(PromisesPanelTest, OneFilledPlatePerPlayerAndTheButtonUnfoldsThem)
{
    Core::GameData->PromisesOffer = Set(4);
    Open();
    EXPECT_TRUE(Interactable());
    EXPECT_FALSE(driver.Visible(Panel(Parts::NO_PROMISES)));
    driver.Tap(Panel(Parts::OPEN_BUTTON));
    app.Advance(1.0);
    EXPECT_FALSE(Folded());
    EXPECT_EQ(driver.Text(Panel(Parts::Plate(0) + "/" + Parts::PLATE_NAME)), "Cloonee, Ardal");
    EXPECT_EQ(driver.Text(Panel(Parts::Plate(2) + "/" + Parts::PLATE_DORSAL)), "32");
    EXPECT_THAT(driver.Text(Panel(Parts::COUNTDOWN)), testing::HasSubstr("New promises in"));
    EXPECT_EQ(controller->Models().size(), 4u);
    testsupport::ScreenShot::Take(driver, "promises_panel.png");
}

TEST_F(PromisesPanelTest, WithoutASetThePanelFoldsAndStaysShut)
{
    const struct {
        const char* what;
        std::shared_ptr<PromisesOfferModel> set;
    } cases[] = {{"zero players", Set(0)}, {"no set", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Core::GameData->PromisesOffer = c.set;
        Open();
        EXPECT_FALSE(Interactable());
        EXPECT_TRUE(driver.Visible(Panel(Parts::NO_PROMISES)));
        EXPECT_FALSE(driver.Visible(Panel(Parts::Plate(0))));
        EXPECT_TRUE(Folded());
        platform::engine::GameObject::Destroy(*panel);
        app.Advance(0.1);
    }
}

TEST_F(PromisesPanelTest, BuyingOnePromiseEndsTheWholeSet)
{
    Core::GameData->PromisesOffer = Set(3);
    Open();
    driver.Tap(Panel(Parts::OPEN_BUTTON));
    app.Advance(1.0);
    server.Answer("player_promise_purchase",
        testsupport::FakeResponse::Json(
            R"({"player":{"id":"pr1","uid":"u-pr1","name":"Marsh, Wendell"},"hard_coin_cost":35,"soft_coin_cost":0})"));
    Core::GameData->Manager->HardCoinBalance = 50;
    PlayersInteractor interactor;
    interactor.PurchasePlayer(Core::GameData->PromisesOffer->Players->at(1), nullptr);
    ASSERT_TRUE(PumpUntil([] { return !Core::GameData->PromisesOffer->Players; }));
    app.Advance(1.0);
    EXPECT_FALSE(Interactable());
    EXPECT_TRUE(Folded());
    EXPECT_TRUE(driver.Visible(Panel(Parts::NO_PROMISES)));
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 15);
}

TEST_F(PromisesPanelTest, ANewSetIsMovedAMinuteOnAndScheduledAfterTheOldOneIsDropped)
{
    platform::engine::GameObject::Create("Notifications")->AddComponent<NotificationsManager>();
    app.Advance(0.1);
    auto first = Set(2, 30);
    const DateTime firstAt = first->NextPlayersAtDate;
    PromisesDataReceiver::ApplyOffer(first);
    auto second = Set(3, 90);
    const DateTime secondAt = second->NextPlayersAtDate;
    PromisesDataReceiver::ApplyOffer(second);
    const auto& pending = Core::notifications->ScheduledEvents();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].FireAt, secondAt + std::chrono::minutes{1});
    EXPECT_EQ(Core::GameData->PromisesOffer->NextPlayersAtDate, secondAt + std::chrono::minutes{1});
    EXPECT_NE(firstAt, secondAt);
}

} // namespace
