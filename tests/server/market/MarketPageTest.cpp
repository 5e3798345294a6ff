/*
 * Plays a user on the market page: the tests build the page inside the main frame, tap elements by
 * their path and read back texts, visibility and game data. Answers are registered with the fake
 * server, or data is put in Core::GameData, before the step that reads it; Settled then pumps
 * until the result arrives and gives the page time to come to rest. The path helpers build on one
 * another, from the page to a tab's content to a row in it, so a change in the page's structure is
 * followed in one place. Screenshots add checks that an element is really drawn and not covered.
 */
#include "../selectors/SquadPageFixture.h"

#include "support/ScreenShot.h"

#include "core/events/GeneralEvents.h"
#include "core/time/DateUtils.h"
#include "market/offers/PromisesOfferModel.h"
#include "market/scouting/ScoutingModel.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/json/DateTime.h"
#include "server/dailyoffer/DailyOfferTemplates.h"
#include "server/market/AuctionRoomTemplates.h"
#include "server/market/MarketPageTemplates.h"
#include "server/notifications/NotificationsManager.h"
#include "server/playerdetails/PlayerDetailsTemplates.h"
#include "server/promises/PromisesTemplates.h"
#include "server/scouting/ScoutingTemplates.h"
#include "server/signing/SigningTemplates.h"
#include "squad/plates/PlayerPlateController.h"
#include "squad/plates/PlayerPlateManager.h"
#include "ui/folding/PushingComponent.h"
#include "ui/navigation/PaginationInterface.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

using Page = MarketPageTemplates;
using Details = PlayerDetailsTemplates;

// The market page of the main frame, beside the squad page's pitch, at the fake server.
class MarketPageTest : public SquadPageFixture {
public:
    // Counts the events saying that the plate pool changed; the signing test compares the count
    // before and after the purchase.
    void OnPool(const EventSystems::PlayerPlatesPoolUpdated&) { ++poolUpdates; }

protected:
    void SetUp() override
    {
        SquadPageFixture::SetUp();
        platform::engine::GameObject::Create("Notifications")->AddComponent<NotificationsManager>();
        Keep(Core::events->Subscribe(EventSystems::Callback<&MarketPageTest::OnPool>(this)));
        Core::GameData->Manager->HardCoinBalance = 12;
        // An empty room that ends in three hours: enough for the auctions tab the page opens on,
        // with no auction to disturb the other tabs.
        const nlohmann::json room
            = {{"id_room", "room-1"}, {"end_date", In(180)}, {"auctions", nlohmann::json::array()}};
        server.Answer("Auctions", testsupport::FakeResponse::Json(room.dump()));
    }

    // Writes a date the given minutes from the server's present time, worked out when called:
    // In(125) is two hours and five minutes ahead. Fixed dates would run out.
    static std::string In(int minutes)
    {
        return platform::json::FormatDateTime(Core::dateUtils->GetServerNowTime() + std::chrono::minutes{minutes});
    }

    // The page reads the stored promises when it starts; then the user swipes to it.
    void OpenPage()
    {
        MarketPageTemplates::AddToMarketPage(*frame);
        app.Advance(0.2);
        // Scrolls the pager to the market page; the 1.5 seconds after it let the movement end, so
        // that later taps meet elements at rest.
        frame->Find(MainFrameTemplates::PAGER)
            ->GetComponent<platform::gui::HorizontalScrollSnap>()
            ->GoToScreen(PaginationInterface::MARKET_PAGE);
        app.Advance(1.5);
    }

    // The root of the other path helpers. The market page sits in the body of the frame's second
    // page, index 1.
    static std::string Market(const std::string& path)
    {
        return std::string(MainFrameTemplates::MAIN_FRAME) + "/" + MainFrameTemplates::PAGES + "/"
            + MainFrameTemplates::PAGE_NAMES[1] + "/Body/" + Page::MARKET_PAGE + "/" + path;
    }
    // Without a part this is the root of the tab's content, which is what the visibility checks
    // use; with one it is an element inside it.
    static std::string Content(const char* tab, const std::string& part = "")
    {
        return Market(std::string(Page::CONTENTS) + "/" + tab + (part.empty() ? "" : "/" + part));
    }
    // The index counts from 0 among rows of the same name, so ScoutedRow(1) is the second player.
    static std::string ScoutedRow(int i)
    {
        return Content(ScoutingTemplates::TAB, ScoutingTemplates::ROWS) + "/" + ScoutingTemplates::ROW + "["
            + std::to_string(i) + "]";
    }
    // Leads into the general tab of the details popup, so it finds nothing until a player's
    // details are open.
    static std::string Sign(const char* part)
    {
        return std::string(Details::DETAILS_POPUP) + "/" + Details::CONTENTS + "/"
            + Details::TAB_CONTENTS[Details::GENERAL_TAB] + "/" + Details::SIGN_CONTROL + "/"
            + SigningTemplates::SIGN_CONTRACT + "/" + part;
    }

    // The half second covers the switch of content, not an answer from the server; a test that
    // needs the list waits for it with Settled.
    void TapTab(int tab)
    {
        driver.Tap(Market(Page::TAB_BUTTONS[std::size_t(tab)]));
        app.Advance(0.5);
    }

    // Reads the alpha of the glow on a tab's button: 1 is fully lit, 0 is faded out.
    float Glow(int tab)
    {
        return driver.Part<platform::gui::CanvasGroup>(Market(Page::TAB_BUTTONS[std::size_t(tab)]) + "/" + Page::GLOW)
            .alpha;
    }

    // Advances the extra half second even when the wait failed, and returns whether the condition
    // was met, so callers can assert on it.
    bool Settled(const std::function<bool()>& done)
    {
        const bool ok = PumpUntil(done);
        app.Advance(0.5);
        return ok;
    }

    // Counts over all requests the server recorded in this test, so a repeated request shows up
    // however late it comes.
    std::size_t Count(const std::string& req) const
    {
        std::size_t n = 0;
        for (const auto& r : server.Requests()) n += r.Param("req") == req ? 1 : 0;
        return n;
    }

    // Must be called before the scouting tab is first shown, since the list is asked for at that
    // moment.
    void AnswerScouting()
    {
        nlohmann::json players = nlohmann::json::array();
        const std::pair<const char*, const char*> scouted[] = {{"s1", "Varga, Imre"}, {"s2", "Okafor, Dayo"}};
        // Age, quality and price all follow from this number, so the two players differ in each:
        // "s1" is 22 with quality 80 for 3 coins, "s2" is 23 with quality 90 for 4.
        int hard = 3;
        for (const auto& [id, name] : scouted) {
            players.push_back({{"id", id}, {"uid", std::string("u-") + id}, {"name", name}, {"age", 19 + hard},
                {"positions", {"ST", "AMC"}}, {"current_position", "NOT_CALLED"}, {"quality", 50 + 10 * hard},
                {"hard_coins", hard}, {"soft_coins", 1.5}});
            ++hard;
        }
        const nlohmann::json list = {{"next_scouting_at_date", In(125)}, {"speed_up_price", 4}, {"players", players}};
        server.Answer("player_scout_get", testsupport::FakeResponse::Json(list.dump()));
    }

    // Like the scouting answer, this has to be in place before its tab is first shown. The offer
    // expires in five hours and is removed in ten, so it stays live throughout the test.
    void AnswerDailyOffer()
    {
        const nlohmann::json offer = {{"remove_date", In(600)}, {"expire_date", In(300)}, {"state", "LIVE"},
            {"player_local", {{"id", "p1"}, {"uid", "u-p1"}, {"name", "Ada Brennock"}, {"quality", 60}}},
            {"player_oponent",
                {{"id", "o1"}, {"uid", "u-o1"}, {"name", "Rival, Ray"}, {"quality", 66},
                    {"simplified_team", {{"id", "club-9"}, {"name", "Their Club"}}}}},
            {"player_offered",
                {{"id", "d1"}, {"uid", "u-d1"}, {"name", "Offered, Otto"}, {"quality", 70}, {"positions", {"DC"}},
                    {"hard_coins", 6}, {"soft_coins", 1.5}}}};
        server.Answer("daily_player_offer_get", testsupport::FakeResponse::Json(offer.dump()));
    }

    int poolUpdates = 0;
};

// Each tab shows its own content alone; scouting and the daily offer ask for their lists the
// first time their tab is shown, and their glows (no date seen yet) fade when the answers come.
TEST_F(MarketPageTest, TheTabsSwitchTheContentAndAskForEachListOnce)
{
    OpenPage();
    const char* contents[] = {AuctionRoomTemplates::AUCTION_ROOM, ScoutingTemplates::TAB, DailyOfferTemplates::TAB};
    // Collects every visible content instead of looking for the expected one, so comparing with a
    // single name also proves that the other two are hidden.
    const auto shown = [&] {
        std::vector<std::string> tabs;
        for (const char* content : contents) {
            if (driver.Visible(Content(content))) tabs.push_back(content);
        }
        return tabs;
    };
    EXPECT_THAT(shown(), testing::ElementsAre(AuctionRoomTemplates::AUCTION_ROOM));
    // Opening the page must not ask for the lists of tabs the user has not seen.
    EXPECT_EQ(Count("player_scout_get"), 0u);
    EXPECT_EQ(Count("daily_player_offer_get"), 0u);
    EXPECT_FLOAT_EQ(Glow(Page::SCOUTING_TAB), 1.0f);
    EXPECT_FLOAT_EQ(Glow(Page::DAILY_OFFER_TAB), 1.0f);
    testsupport::ScreenShot::Take(driver, "market_page_auctions.png");

    AnswerScouting();
    TapTab(Page::SCOUTING_TAB);
    // Waits for the second row, so both players of the answer are there before the first is read.
    ASSERT_TRUE(Settled([&] { return driver.Exists(ScoutedRow(1)); }));
    EXPECT_THAT(shown(), testing::ElementsAre(ScoutingTemplates::TAB));
    EXPECT_EQ(driver.Text(ScoutedRow(0) + "/" + ScoutingTemplates::ROW_NAME), "Varga, Imre");
    EXPECT_TRUE(driver.Visible(ScoutedRow(0) + "/" + ScoutingTemplates::ROW_QUALITY));
    // Compares the fixed words alone, as the time left behind them changes with the clock.
    EXPECT_THAT(driver.Text(Content(ScoutingTemplates::TAB, ScoutingTemplates::COUNTDOWN_TIMER)),
        testing::HasSubstr("Next scouting report in"));
    EXPECT_FLOAT_EQ(Glow(Page::SCOUTING_TAB), 0.0f);
    // Each glow goes with its own list: the scouting answer must not put out the daily offer's.
    EXPECT_FLOAT_EQ(Glow(Page::DAILY_OFFER_TAB), 1.0f);
    const auto scouting = testsupport::ScreenShot::Take(driver, "market_page_scouting.png");
    EXPECT_TRUE(scouting.Uncovered(Content(ScoutingTemplates::TAB, ScoutingTemplates::COUNTDOWN)));
    EXPECT_TRUE(scouting.NotFlat(ScoutedRow(0)));

    AnswerDailyOffer();
    TapTab(Page::DAILY_OFFER_TAB);
    const std::string offered = std::string(DailyOfferTemplates::OFFERED) + "/";
    ASSERT_TRUE(Settled([&] {
        return driver.Text(Content(DailyOfferTemplates::TAB, offered + DailyOfferTemplates::NAME)) == "Offered, Otto";
    }));
    EXPECT_THAT(shown(), testing::ElementsAre(DailyOfferTemplates::TAB));
    EXPECT_EQ(driver.Text(Content(DailyOfferTemplates::TAB, offered + DailyOfferTemplates::NAME)), "Offered, Otto");
    EXPECT_TRUE(driver.Exists(Content(DailyOfferTemplates::TAB, offered + "Quality")));
    EXPECT_FLOAT_EQ(Glow(Page::DAILY_OFFER_TAB), 0.0f);
    testsupport::ScreenShot::Take(driver, "market_page_daily_offer.png");

    // A second round through the tabs: both lists are loaded by now, so showing them again must
    // send nothing.
    TapTab(Page::AUCTIONS_TAB);
    EXPECT_THAT(shown(), testing::ElementsAre(AuctionRoomTemplates::AUCTION_ROOM));
    TapTab(Page::SCOUTING_TAB);
    TapTab(Page::DAILY_OFFER_TAB);
    // Gives a repeated request time to reach the server; without it the counts below could be read
    // too early.
    PumpUntil([] { return false; }, 10);
    EXPECT_EQ(Count("player_scout_get"), 1u);
    EXPECT_EQ(Count("daily_player_offer_get"), 1u);
}

// The list arrives; the user taps a scouted player, signs him in his details and confirms twice
// in a hurry: one purchase goes out, the squad grows by one, the purse falls by the price and the
// pitch's plates take the new player.
TEST_F(MarketPageTest, EndToEndTheUserSignsAScoutedPlayerFromHisRow)
{
    OpenPage();
    AnswerScouting();
    TapTab(Page::SCOUTING_TAB);
    ASSERT_TRUE(Settled([&] { return driver.Exists(ScoutedRow(1)); }));
    // Kept from before the purchase, so the prices can still be compared after the signing. This
    // is "s2", at 4 hard coins and 1.5 soft coins.
    const auto scouted = Core::GameData->CurrentScouting->Players.at(1);

    driver.Tap(ScoutedRow(1));
    app.Advance(1.0);
    ASSERT_TRUE(driver.Exists(Details::DETAILS_POPUP));
    EXPECT_EQ(driver.Text(std::string(Details::DETAILS_POPUP) + "/" + Details::NAME), "Okafor, Dayo");
    // An assertion and not an expectation, since the taps that follow have no target without this
    // button.
    ASSERT_TRUE(driver.Visible(Sign(SigningTemplates::SIGN_BUTTON)));
    // Opens the confirmation and buys nothing yet; the purchase starts with the accept button
    // below.
    driver.Tap(Sign(SigningTemplates::SIGN_BUTTON));
    app.Advance(0.5);
    testsupport::ScreenShot::Take(driver, "market_page_signing_confirmation.png");

    // The costs are taken from the scouted player, so the server charges the price shown: a purse
    // of 12 hard coins falls to 8.
    const nlohmann::json bought = {
        {"player",
            {{"id", "s2"}, {"uid", "u-s2"}, {"name", "Okafor, Dayo"}, {"current_position", "BENCH"}, {"quality", 80}}},
        {"hard_coin_cost", scouted->HardCoinPrice}, {"soft_coin_cost", scouted->SoftCoinPrice}};
    server.Answer("player_scout_purchase", testsupport::FakeResponse::Json(bought.dump()));
    // The states before the purchase are read here, after the page has loaded, so that the
    // differences below come from the signing alone.
    const int hardBefore = Core::GameData->Manager->HardCoinBalance;
    const float softBefore = Core::GameData->Team->SoftCoinsBalance;
    const std::size_t squadBefore = SquadIds().size();
    const int poolsBefore = poolUpdates;
    const std::string accept = Sign(SigningTemplates::CONFIRMATION) + "/" + SigningTemplates::ACCEPT;
    // No time passes between the two taps, so the second comes before the first purchase can be
    // answered.
    driver.Tap(accept);
    driver.Tap(accept);
    ASSERT_TRUE(Settled([&] { return SquadIds().size() == squadBefore + 1; }));

    EXPECT_EQ(Count("player_scout_purchase"), 1u);
    EXPECT_EQ(SquadIds().back(), "s2");
    // With the squad's growth by exactly one, this shows that the second tap neither charged nor
    // added the player again.
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, hardBefore - scouted->HardCoinPrice);
    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, softBefore - scouted->SoftCoinPrice);
    // Asks for more updates, not for exactly one, because the number of events per signing is not
    // what this test fixes.
    EXPECT_GT(poolUpdates, poolsBefore);
    // Searches the whole pool, as the new player's place in it is not part of the rule.
    bool plated = false;
    for (const auto& record : Core::playerPlateManager->GetLoadedPlates()) {
        plated = plated || record.plateController->GetPlayerModel()->Id == "s2";
    }
    EXPECT_TRUE(plated) << "the pitch's plate pool holds the new player";
    // The details close after the signing, so the popup gets a second to go before its absence is
    // checked.
    app.Advance(1.0);
    EXPECT_FALSE(driver.Exists(Details::DETAILS_POPUP)) << "the signing closes the details";
}

// The promises button folds the plates out over the tab shown; a plate opens its player.
TEST_F(MarketPageTest, ThePromisesPanelUnfoldsOverTheTabAndAPlateOpensItsPlayer)
{
    auto set = std::make_shared<PromisesOfferModel>();
    set->NextPlayersAtDate = Core::dateUtils->GetServerNowTime() + std::chrono::minutes{90};
    // Players is empty until this creates the list; the loop below reaches through it and needs it
    // to exist.
    set->Players.emplace();
    const char* names[] = {"Cloonee, Ardal", "Marsh, Wendell", "Quay, Tobin"};
    // Each player gets values of his own, so a mixed-up plate would be noticed: index 1 is "pr1",
    // Marsh, with number 31, quality 72 and a price of 35.
    for (int i = 0; i < 3; ++i) {
        auto p = std::make_shared<PlayerModel>();
        p->Id = "pr" + std::to_string(i);
        p->Uid = "u-pr" + std::to_string(i);
        p->Name = names[i];
        p->Dorsal = 30 + i;
        p->Quality = 64 + 8 * i;
        p->HardCoinPrice = 30 + 5 * i;
        p->Positions = {PlayerModel::PlayerPosition::MC};
        p->ServerOrigin = PlayerModel::Origin::PROMISES;
        set->Players->push_back(p);
    }
    // Has to come before OpenPage, because the page takes up the stored promises when it starts.
    Core::GameData->PromisesOffer = set;
    OpenPage();
    const std::string promises = Market(PromisesTemplates::ROOT) + "/";
    // A reference to the live component, so the same panel is read folded here and unfolded after
    // the tap.
    auto& panel = driver.Part<PushingComponent>(promises + PromisesTemplates::PANEL);
    EXPECT_TRUE(panel.isFolded);
    driver.Tap(promises + PromisesTemplates::OPEN_BUTTON);
    app.Advance(1.0);
    EXPECT_FALSE(panel.isFolded);
    // Plates count from 0 like the players, so Plate(1) must carry the second name. Taking the
    // middle one would expose an index that is off by one either way.
    const std::string plate = promises + PromisesTemplates::Plate(1);
    ASSERT_TRUE(driver.Visible(plate));
    EXPECT_EQ(driver.Text(plate + "/" + PromisesTemplates::PLATE_NAME), "Marsh, Wendell");
    EXPECT_TRUE(driver.Visible(plate + "/" + PromisesTemplates::PLATE_QUALITY));
    const auto shot = testsupport::ScreenShot::Take(driver, "market_page_promises.png");
    // Being visible does not rule out lying under the tab's content; the screenshot shows that the
    // unfolded plate is on top.
    EXPECT_TRUE(shot.Uncovered(plate));

    driver.Tap(plate);
    app.Advance(1.0);
    ASSERT_TRUE(driver.Exists(Details::DETAILS_POPUP));
    EXPECT_EQ(driver.Text(std::string(Details::DETAILS_POPUP) + "/" + Details::NAME), "Marsh, Wendell");
    // A promise opened from its plate must offer the signing just as a scouted player does.
    EXPECT_TRUE(driver.Visible(Sign(SigningTemplates::SIGN_BUTTON)));
}

} // namespace
