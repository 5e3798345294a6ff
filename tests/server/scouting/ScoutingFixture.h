/*
 * Builds scouting lists as JSON, lets the fake server answer with them and fetches them as the
 * client would. Their dates are reckoned from the client's own server time, so a test decides how
 * far ahead a list is due and then moves the clock. The usual order is List, AnswerScouting,
 * FetchList; `scoutingEvents` counts the arrivals and tells FetchList when the list has been
 * applied.
 */
#pragma once

#include "../stadium/ClubRequestsFixture.h"

#include "core/events/MarketEvents.h"
#include "core/locator/IScheduleTrigger.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "core/time/DateUtils.h"
#include "market/economy/EconomyBalancePurchaseProxy.h"
#include "market/scouting/ScoutingModel.h"
#include "platform/json/DateTime.h"
#include "server/api/DataReceiverPool.h"
#include "server/market/MarketInteractor.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

// The club at the fake server with the timed-event service running, and scouting answers whose
// dates are set from the test's clock.
class ScoutingFixture : public ClubRequestsFixture {
public:
    void OnScouting(const EventSystems::Market::ScoutingDataReceived&) { ++scoutingEvents; }

protected:
    void SetUp() override
    {
        ClubRequestsFixture::SetUp();
        Keep(Core::events->Subscribe(EventSystems::Callback<&ScoutingFixture::OnScouting>(this)));
    }

    DateTime Now() const { return Core::dateUtils->GetServerNowTime(); }
    // Uses the client's own date format, so a test can compare dates as text without minding parts
    // the format does not carry.
    static std::string Date(DateTime at) { return platform::json::FormatDateTime(at); }

    static nlohmann::json ScoutedPlayer(const std::string& id, int hard, double soft)
    {
        return {{"id", id}, {"uid", "u-" + id}, {"name", "Scouted " + id + ", Player"}, {"age", 19},
            {"positions", {"ST"}}, {"current_position", "NOT_CALLED"}, {"quality", 62}, {"hard_coins", hard},
            {"soft_coins", soft}};
    }

    // A list of the given players due `minutesAhead` from now.
    nlohmann::json List(double minutesAhead, std::initializer_list<const char*> ids = {"s1", "s2"}, int price = 4)
    {
        nlohmann::json players = nlohmann::json::array();
        // Hard prices rise by one per player from 2: s1 costs 2, s2 costs 3, s3 costs 4, each with
        // 1.5 soft coins. `price` is the speed-up price of the list and has no part in these.
        int hard = 2;
        for (const char* id : ids) {
            players.push_back(ScoutedPlayer(id, hard++, 1.5));
        }
        // Minutes may be fractions, so 0.5 gives 30 seconds; the cast then cuts the value to the
        // clock's own unit. The date is fixed when List is called and does not move with later
        // time.
        const auto at = Now()
            + std::chrono::duration_cast<DateTime::duration>(
                std::chrono::duration<double, std::ratio<60>>(minutesAhead));
        return {{"next_scouting_at_date", Date(at)}, {"speed_up_price", price}, {"players", players}};
    }

    void AnswerScouting(const nlohmann::json& list)
    {
        server.Answer("player_scout_get", testsupport::FakeResponse::Json(list.dump()));
    }

    // Asks for the list as the tab does and waits until it is applied.
    void FetchList()
    {
        // Counting from the present value lets the method be called again in one test. The
        // interactor is a local that lives until the wait ends, and a failed ASSERT leaves only
        // this method, not the test that called it.
        const int before = scoutingEvents;
        MarketInteractor interactor;
        interactor.FetchScoutedPlayers(nullptr);
        ASSERT_TRUE(PumpUntil([&] { return scoutingEvents > before; }));
    }

    IScheduleTrigger& ScoutingTrigger() { return *Core::scheduleTriggerPool->MarketScoutingScheduleTrigger; }

    int scoutingEvents = 0;
};
