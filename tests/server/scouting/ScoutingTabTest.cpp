/*
 * Drives the market's scouting tab against a fake server and checks three sides of it: the text on
 * screen, the requests that went out and the shared game data. A test first gives the server its
 * answer, then opens the tab or taps, since showing the tab is what sends the fetch. It then pumps
 * the app until the awaited state appears and looks at the results. Screen elements are reached by
 * path strings, while the controller is asked for its fetch and waiting state. The last test
 * follows one scouted player from the list through signing to the squad and the pitch.
 */
#include "../selectors/SquadPageFixture.h"

#include "support/ScreenShot.h"

#include "core/events/GeneralEvents.h"
#include "core/events/MarketEvents.h"
#include "core/time/DateUtils.h"
#include "market/scouting/ScoutingModel.h"
#include "platform/gui/Ui.h"
#include "platform/json/DateTime.h"
#include "server/notifications/NotificationsManager.h"
#include "server/scouting/ScoutingController.h"
#include "server/scouting/ScoutingTemplates.h"
#include "server/signing/PlayerSignContractController.h"
#include "server/signing/SigningTemplates.h"
#include "squad/plates/PlayerPlateController.h"
#include "squad/plates/PlayerPlateManager.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

using Parts = ScoutingTemplates;
using testing::ElementsAre;
namespace ui = platform::gui::ui;

// Subscribes itself to the plate pool event, so a test can tell that the pool was refreshed by
// comparing poolUpdates before and after an action.
class ScoutingTabTest : public SquadPageFixture {
public:
    void OnPool(const EventSystems::PlayerPlatesPoolUpdated&) { ++poolUpdates; }

protected:
    // The base set-up runs first because the lines below use Core::events and Core::GameData. The
    // balance of 12 is the start of the sums in the tests: a speed-up for 4 leaves 8, a refused
    // one leaves 12.
    void SetUp() override
    {
        SquadPageFixture::SetUp();
        platform::engine::GameObject::Create("Notifications")->AddComponent<NotificationsManager>();
        Keep(Core::events->Subscribe(EventSystems::Callback<&ScoutingTabTest::OnPool>(this)));
        Core::GameData->Manager->HardCoinBalance = 12;
    }

    static std::string Tab(const std::string& part) { return std::string("Market/") + Parts::TAB + "/" + part; }
    // Rows are numbered from zero, so Row(2, ...) is the third player. The path runs from the
    // screen through the tab and the row container to the named part of that row.
    static std::string Row(int i, const char* part)
    {
        return Tab(Parts::ROWS) + "/" + Parts::ROW + "[" + std::to_string(i) + "]/" + part;
    }

    // Builds a server answer whose players differ by their place in the list. The hard price
    // starts at 3 and rises by one per player, and age and quality are derived from it: the third
    // player costs 5, is 19 + 5 = 24 years old and has quality 65. The soft price is 1.5
    // throughout.
    nlohmann::json List(std::initializer_list<std::pair<const char*, const char*>> players, int price = 4)
    {
        nlohmann::json list = nlohmann::json::array();
        int hard = 3;
        for (const auto& [id, name] : players) {
            list.push_back({{"id", id}, {"uid", std::string("u-") + id}, {"name", name}, {"age", 19 + hard},
                {"positions", {"ST"}}, {"current_position", "NOT_CALLED"}, {"quality", 60 + hard}, {"hard_coins", hard},
                {"soft_coins", 1.5}});
            ++hard;
        }
        // Counted from the server's clock at the moment of the call. The five minutes on top keep
        // two whole hours on the countdown while a test spends its few seconds.
        const DateTime due = Core::dateUtils->GetServerNowTime() + std::chrono::hours{2} + std::chrono::minutes{5};
        return {{"next_scouting_at_date", platform::json::FormatDateTime(due)}, {"speed_up_price", price},
            {"players", list}};
    }

    // Sets what the fetch will receive, so it has to come before the tab is opened or shown again.
    void Answer(const nlohmann::json& list)
    {
        server.Answer("player_scout_get", testsupport::FakeResponse::Json(list.dump()));
    }

    // The screen's name must stay "Market", because Tab() builds its paths from that word. The
    // controller is looked up once here, and the helpers and tests use it afterwards, so OpenTab
    // comes before Reenable or any look at the controller.
    void OpenTab()
    {
        tab = platform::engine::Instantiate(ui::Screen("Market", {ScoutingTemplates::ScoutingTab()}, 10));
        controller = ui::Part<ScoutingController>(*tab, Parts::TAB);
    }

    // The extra half second lets late effects land, such as a second request after a double tap,
    // before the test counts them. The result tells whether the condition was met while pumping;
    // it is not checked again after that half second.
    bool Settled(const std::function<bool()>& done)
    {
        const bool ok = PumpUntil(done);
        app.Advance(0.5);
        return ok;
    }

    // Hides the tab and shows it again, with app time passing after both switches so that the
    // hidden state is really lived through before the tab returns.
    void Reenable()
    {
        controller->GetGameObject().SetActive(false);
        app.Advance(0.1);
        controller->GetGameObject().SetActive(true);
        app.Advance(0.1);
    }

    // Counts over the server's whole request log, so the figures add up through a test: a failed
    // fetch followed by a good one gives 2.
    std::size_t Count(const std::string& req) const
    {
        std::size_t n = 0;
        for (const auto& r : server.Requests()) n += r.Param("req") == req ? 1 : 0;
        return n;
    }

    platform::engine::Ref<platform::engine::GameObject> tab;
    platform::engine::Ref<ScoutingController> controller;
    // Runs on through the whole test without a reset, so compare it with an earlier reading and
    // not with a fixed number.
    int poolUpdates = 0;
};

TEST_F(ScoutingTabTest, ShowsTheScoutedPlayersWithTheCountdownAndTheSpeedUpPrice)
{
    Answer(List({{"s1", "Varga, Imre"}, {"s2", "Okafor, Dayo"}, {"s3", "Lindgren, Pelle"}}));
    OpenTab();
    ASSERT_TRUE(Settled([&] { return controller->DataFetched(); }));
    EXPECT_EQ(driver.Text(Row(0, Parts::ROW_NAME)), "Varga, Imre");
    // Third player: hard price 5, so the age is 19 + 5.
    EXPECT_EQ(driver.Text(Row(2, Parts::ROW_AGE)), "24");
    EXPECT_TRUE(driver.Exists(Row(2, Parts::ROW_NAME)));
    // Three players fill rows 0 to 2, so a row 3 would be one too many.
    EXPECT_FALSE(driver.Exists(Row(3, Parts::ROW_NAME)));
    EXPECT_THAT(driver.Text(Tab(Parts::COUNTDOWN_TIMER)), testing::HasSubstr("Next scouting report in"));
    EXPECT_THAT(driver.Text(Tab(Parts::COUNTDOWN_TIMER)), testing::HasSubstr("2"));
    EXPECT_FALSE(driver.Visible(Tab(Parts::ERROR_TEXT)));
    const auto shot = testsupport::ScreenShot::Take(driver, "scouting_tab.png");
    EXPECT_TRUE(shot.Uncovered(Tab(Parts::COUNTDOWN)));
    EXPECT_TRUE(shot.NotFlat(Tab(Parts::SPEED_UP)));
    EXPECT_EQ(Count("player_scout_get"), 1u);
}

// The fetch is tied to showing the tab and to whether data has arrived. After an error the next
// showing asks again, making two requests; after a success another showing adds none.
TEST_F(ScoutingTabTest, AFailedFetchShowsTheErrorAndTheNextShowingAsksAgainButNotAfterASuccess)
{
    server.Answer("player_scout_get", testsupport::FakeResponse::ApiError(31, "Scouts are away"));
    OpenTab();
    // The error text is awaited here because DataFetched() stays false after a failure and would
    // give nothing to wait for.
    ASSERT_TRUE(Settled([&] { return controller->errorText->ActiveSelf(); }));
    EXPECT_TRUE(driver.Visible(Tab(Parts::ERROR_TEXT)));
    EXPECT_FALSE(driver.Visible(Tab(Parts::COUNTDOWN)));
    EXPECT_FALSE(controller->DataFetched());

    Answer(List({{"s1", "Varga, Imre"}}));
    Reenable();
    ASSERT_TRUE(Settled([&] { return controller->DataFetched(); }));
    EXPECT_EQ(Count("player_scout_get"), 2u);
    EXPECT_FALSE(driver.Visible(Tab(Parts::ERROR_TEXT)));
    EXPECT_TRUE(driver.Visible(Tab(Parts::COUNTDOWN)));

    Reenable();
    // The condition is never true, so this pumps up to its limit and gives an unwanted third
    // request time to reach the server before the count is read.
    PumpUntil([] { return false; }, 10);
    EXPECT_EQ(Count("player_scout_get"), 2u);
}

TEST_F(ScoutingTabTest, ADoubleTapOnTheSpeedUpBuysOneNewList)
{
    Answer(List({{"s1", "Varga, Imre"}}));
    OpenTab();
    ASSERT_TRUE(Settled([&] { return controller->DataFetched(); }));
    // The new list arrives inside the speed-up answer itself, in the same form as a fetched one.
    // Its next price is 6, unlike the 4 charged now, so taking the wrong figure would leave a
    // balance of 6 instead of 12 - 4 = 8.
    const nlohmann::json answer = {{"hard_coin_cost", 4}, {"scouting", List({{"s7", "Nagy, Bence"}}, 6)}};
    server.Answer("player_scout_speed_up", testsupport::FakeResponse::Json(answer.dump()));
    driver.Tap(Tab(Parts::SPEED_UP));
    app.Advance(0.5);
    driver.Tap(Tab(Parts::CONFIRMATION) + "/" + SigningTemplates::ACCEPT);
    // Follows the first tap with no wait between them, so the one request counted below shows that
    // the second tap bought nothing.
    driver.Tap(Tab(Parts::CONFIRMATION) + "/" + SigningTemplates::ACCEPT);
    ASSERT_TRUE(Settled([&] { return driver.Text(Row(0, Parts::ROW_NAME)) == "Nagy, Bence"; }));
    EXPECT_EQ(Count("player_scout_speed_up"), 1u);
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 8);
    EXPECT_FALSE(controller->WaitingForSpeedUp());
}

TEST_F(ScoutingTabTest, ASpeedUpRefusedByTheServerToastsItsTextAndKeepsTheList)
{
    Answer(List({{"s1", "Varga, Imre"}}));
    OpenTab();
    ASSERT_TRUE(Settled([&] { return controller->DataFetched(); }));
    server.Answer("player_scout_speed_up", testsupport::FakeResponse::ApiError(16, "Not enough coins"));
    driver.Tap(Tab(Parts::SPEED_UP));
    app.Advance(0.5);
    driver.Tap(Tab(Parts::CONFIRMATION) + "/" + SigningTemplates::ACCEPT);
    // A refusal changes neither the list nor the balance, so the end of the waiting state is the
    // sign that the answer has been handled.
    ASSERT_TRUE(Settled([&] { return !controller->WaitingForSpeedUp(); }));
    EXPECT_EQ(Toast(), "Not enough coins");
    EXPECT_EQ(driver.Text(Row(0, Parts::ROW_NAME)), "Varga, Imre");
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 12);
}

// The list arrives; the user opens a scouted player's signing, confirms twice in a hurry; one
// purchase goes out, the squad grows by one, the purse falls by the price and the pitch's plates
// take the new player.
TEST_F(ScoutingTabTest, EndToEndTheUserSignsAScoutedPlayer)
{
    Answer(List({{"s1", "Varga, Imre"}, {"s2", "Okafor, Dayo"}}));
    OpenTab();
    ASSERT_TRUE(Settled([&] { return controller->DataFetched(); }));
    ASSERT_TRUE(Core::playerPlateManager);
    // Held in a variable of its own because the player leaves the list once bought, while the
    // prices are still read afterwards. Index 1 is the second player, whose hard price in List()
    // is 4.
    const auto scouted = Core::GameData->CurrentScouting->Players.at(1);
    ASSERT_EQ(scouted->ServerOrigin, PlayerModel::Origin::SCOUTING);

    auto signing = platform::engine::Instantiate(
        ui::Screen("Details", {SigningTemplates::SignContract(ui::Centered(640, 320, 0, -300))}, 20));
    auto sign = ui::Part<PlayerSignContractController>(*signing, SigningTemplates::SIGN_CONTRACT);
    sign->SetPlayerModel(scouted);
    app.Advance(0.2);
    const std::string control = std::string("Details/") + SigningTemplates::SIGN_CONTRACT + "/";
    driver.Tap(control + SigningTemplates::SIGN_BUTTON);
    app.Advance(0.5);
    testsupport::ScreenShot::Take(driver, "signing_confirmation.png");

    // The costs are copied from the scouted model, so the balance checks below compare the purse
    // with the very prices the list gave.
    const nlohmann::json bought = {
        {"player",
            {{"id", "s2"}, {"uid", "u-s2"}, {"name", "Okafor, Dayo"}, {"current_position", "BENCH"}, {"quality", 64}}},
        {"hard_coin_cost", scouted->HardCoinPrice}, {"soft_coin_cost", scouted->SoftCoinPrice}};
    server.Answer("player_scout_purchase", testsupport::FakeResponse::Json(bought.dump()));
    // These readings are taken before the first confirming tap, since the purchase may change them
    // from then on.
    const int hardBefore = Core::GameData->Manager->HardCoinBalance;
    const float softBefore = Core::GameData->Team->SoftCoinsBalance;
    const std::size_t squadBefore = SquadIds().size();
    const int poolsBefore = poolUpdates;
    driver.Tap(control + SigningTemplates::CONFIRMATION + "/" + SigningTemplates::ACCEPT);
    driver.Tap(control + SigningTemplates::CONFIRMATION + "/" + SigningTemplates::ACCEPT);
    // Waits for the first purchase to take effect; the half second inside Settled then leaves room
    // for a second one to show up in the count.
    ASSERT_TRUE(Settled([&] { return SquadIds().size() == squadBefore + 1; }));

    EXPECT_EQ(Count("player_scout_purchase"), 1u);
    EXPECT_EQ(SquadIds().back(), "s2");
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, hardBefore - scouted->HardCoinPrice);
    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, softBefore - scouted->SoftCoinPrice);
    EXPECT_GT(poolUpdates, poolsBefore);
    bool plated = false;
    // The new player may sit on whichever plate the pool gave him, so the whole pool is searched
    // by id.
    for (const auto& record : Core::playerPlateManager->GetLoadedPlates()) {
        plated = plated || record.plateController->GetPlayerModel()->Id == "s2";
    }
    EXPECT_TRUE(plated) << "the pitch's plate pool holds the new player";
    // The bought player leaves the list, and a fresh list is asked for at the next check.
    EXPECT_EQ(Core::GameData->CurrentScouting->Players.size(), 1u);
    // The clock behind localNow and the app's own time are moved separately, so both go forward by
    // a second here to bring on the next check.
    localNow = localNow.load() + std::chrono::seconds{1};
    app.Advance(1.0);
    EXPECT_TRUE(Settled([&] { return Count("player_scout_get") == 2u; }));
}

} // namespace
