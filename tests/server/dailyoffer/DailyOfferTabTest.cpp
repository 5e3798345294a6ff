/*
 * Opens the daily offer tab inside a Market screen, feeds it one offer from a fake server and
 * checks which of its four views appears and what a purchase does to squad and coins. The offers
 * are JSON built relative to the server's present time, so they do not age. A test sets the answer
 * through Open, which also builds the screen and waits for the fetch, and then reads or taps the
 * tab by path.
 */
#include "../selectors/SquadPageFixture.h"

#include "support/ScreenShot.h"

#include "core/time/DateUtils.h"
#include "platform/gui/Ui.h"
#include "platform/json/DateTime.h"
#include "server/dailyoffer/DailyOfferTemplates.h"
#include "server/dailyoffer/DailyPlayerController.h"
#include "server/signing/SigningTemplates.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

using Parts = DailyOfferTemplates;
namespace ui = platform::gui::ui;

class DailyOfferTabTest : public SquadPageFixture {
protected:
    void SetUp() override
    {
        SquadPageFixture::SetUp();
        // Without the timed-event service: a refetch the trigger asks for would answer a later case.
        Core::GameData->Manager->HardCoinBalance = 12;
    }

    static std::string Tab(const std::string& part) { return std::string("Market/") + Parts::TAB + "/" + part; }

    // Counted from the server's time, not the device's; a negative number gives a moment in the
    // past.
    std::string In(int minutes) const
    {
        return platform::json::FormatDateTime(Core::dateUtils->GetServerNowTime() + std::chrono::minutes{minutes});
    }

    // A valid offer by default: live, expiring in five hours and removed in ten, at 6 hard coins.
    // A null `opponentClub` leaves the opponent without a team.
    nlohmann::json Offer(const char* opponentClub = "club-9") const
    {
        nlohmann::json opponent = {{"id", "o1"}, {"uid", "u-o1"}, {"name", "Rival, Ray"}, {"quality", 66}};
        if (opponentClub) opponent["simplified_team"] = {{"id", opponentClub}, {"name", "Their Club"}};
        return {{"remove_date", In(600)}, {"expire_date", In(300)}, {"state", "LIVE"},
            {"player_local", {{"id", "p1"}, {"uid", "u-p1"}, {"name", "Ada Brennock"}, {"quality", 60}}},
            {"player_oponent", opponent},
            {"player_offered",
                {{"id", "d1"}, {"uid", "u-d1"}, {"name", "Offered, Otto"}, {"quality", 70}, {"hard_coins", 6},
                    {"soft_coins", 1.5}}}};
    }

    // The answer has to be set before the screen is built, because the tab fetches by itself. The
    // half second afterwards lets the chosen view appear.
    void Open(const nlohmann::json& offer)
    {
        server.Answer("daily_player_offer_get", testsupport::FakeResponse::Json(offer.dump()));
        tab = platform::engine::Instantiate(ui::Screen("Market", {DailyOfferTemplates::DailyOfferTab()}, 10));
        controller = ui::Part<DailyPlayerController>(*tab, Parts::TAB);
        ASSERT_TRUE(PumpUntil([&] { return controller->DataFetched(); }));
        app.Advance(0.5);
    }

    // Which of the four views shows.
    std::string View()
    {
        // Returns the first view found visible, in this order; "none" if no view is.
        for (const char* view : {Parts::OFFER, Parts::NEXT_OFFER, Parts::NO_OFFER, Parts::ERROR_TEXT}) {
            if (driver.Visible(Tab(view))) return view;
        }
        return "none";
    }

    platform::engine::Ref<platform::engine::GameObject> tab;
    platform::engine::Ref<DailyPlayerController> controller;
};

TEST_F(DailyOfferTabTest, ShowsTheThreePlayersAndTheSentence)
{
    Open(Offer());
    EXPECT_EQ(View(), Parts::OFFER);
    EXPECT_EQ(driver.Text(Tab(std::string(Parts::OFFERED) + "/" + Parts::NAME)), "Offered, Otto");
    EXPECT_EQ(driver.Text(Tab(Parts::OFFER_TEXT)),
        "After analyzing next match, we think Offered, Otto can be a great signing.");
    EXPECT_TRUE(driver.Visible(Tab(Parts::VERSUS)));
    // This tap opens the confirmation but does not buy, so the offer is still in the game data
    // afterwards.
    driver.Tap(Tab(Parts::BUY));
    app.Advance(0.5);
    testsupport::ScreenShot::Take(driver, "daily_offer.png");
    EXPECT_TRUE(Core::GameData->DailyPlayerOffer);
    EXPECT_EQ(Core::GameData->DailyPlayerOffer->Id, "d1");
}

TEST_F(DailyOfferTabTest, EachAnswerChoosesItsView)
{
    const auto edited = [this](const char* key, nlohmann::json value) {
        nlohmann::json offer = Offer();
        // A null value removes the key altogether; another value replaces it.
        if (value.is_null()) {
            offer.erase(key);
        } else {
            offer[key] = value;
        }
        return offer;
    };
    // A usable offer must expire before it is removed: 700 minutes against the default 600 is
    // turned down. The state is understood as text and as a number, as "PURCHASED" and 2 show.
    const struct {
        const char* what;
        nlohmann::json offer;
        const char* view;
    } cases[] = {
        {"expiry after removal", edited("expire_date", In(700)), Parts::NO_OFFER},
        {"removal passed", edited("remove_date", In(-5)), Parts::NO_OFFER},
        {"no local player", edited("player_local", nullptr), Parts::NO_OFFER},
        {"offered player already ours", edited("player_offered", {{"id", "p2"}, {"uid", "u-p2"}}), Parts::NO_OFFER},
        {"bought already", edited("state", "PURCHASED"), Parts::NEXT_OFFER},
        {"expired", edited("state", 2), Parts::NEXT_OFFER},
        {"unreadable", nlohmann::json("not an offer"), Parts::NO_OFFER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.offer);
        EXPECT_EQ(View(), c.view);
        // The next case builds its screen under the same path, so this one has to be gone first,
        // or the driver could find the old tab.
        platform::engine::GameObject::Destroy(*tab);
        app.Advance(0.1);
    }
}

TEST_F(DailyOfferTabTest, AnOpponentOfTheUsersOwnClubHidesTheVersusMark)
{
    // The user's own club is "club-1", so here the opponent belongs to it.
    Open(Offer("club-1"));
    EXPECT_EQ(View(), Parts::OFFER);
    EXPECT_FALSE(driver.Visible(Tab(Parts::VERSUS)));
}

TEST_F(DailyOfferTabTest, BuyingTheOfferedPlayerTurnsToTheCountdownAndANoLongerOfferedOneToo)
{
    // Starting from 5 players and 12 coins, a purchase gives 5 + 1 = 6 players and 12 - 6 = 6
    // coins; a refusal leaves both as they were.
    const struct {
        const char* what;
        testsupport::FakeResponse answer;
        std::size_t squad;
        int coins;
    } cases[] = {
        {"bought", testsupport::FakeResponse::Json(R"({"player":{"id":"d1","uid":"u-d1","name":"Offered, Otto"},
            "hard_coin_cost":6,"soft_coin_cost":1.5})"),
            6, 6},
        {"gone", testsupport::FakeResponse::ApiError(12, "not available"), 5, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case changes the balance and adds a player, so the start is restored here;
        // resizing to 5 cuts off the one just bought.
        Core::GameData->Manager->HardCoinBalance = 12;
        Core::GameData->Team->SoftCoinsBalance = 5.0f;
        Core::GameData->Team->Players.resize(5);
        Open(Offer());
        server.Answer("daily_player_offer_purchase", c.answer);
        driver.Tap(Tab(Parts::BUY));
        app.Advance(0.5);
        driver.Tap(Tab(std::string(Parts::CONFIRMATION) + "/" + SigningTemplates::ACCEPT));
        ASSERT_TRUE(PumpUntil([&] { return View() == std::string(Parts::NEXT_OFFER); }));
        EXPECT_EQ(SquadIds().size(), c.squad);
        EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, c.coins);
        // An unchanged squad marks the refused case, in which a message is shown and the stored
        // offer is dropped.
        if (c.squad == 5) {
            app.Advance(0.3);
            EXPECT_EQ(Toast(), "This player is no longer on offer.");
            EXPECT_FALSE(Core::GameData->DailyPlayerOffer);
        }
        platform::engine::GameObject::Destroy(*tab);
        app.Advance(0.1);
    }
}

} // namespace
