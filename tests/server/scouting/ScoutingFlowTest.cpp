/*
 * Follows scouting and its neighbours, the promises and the daily offer, from a server answer to
 * stored data, scheduled fetches, tab glows and purchases. Pass moves the clock so that scheduled
 * dates come due, and PumpUntil waits for the requests and answers this causes. Many checks count
 * requests by name, because too many fetches are as much a failure as too few. The purchase tests
 * start from a fetched list of three players and send through one PlayerPurchaseRequest, whose
 * outcomes a listener records.
 */
#include "ScoutingFixture.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/ScheduledEvents.h"
#include "core/settings/Preferences.h"
#include "market/offers/PromisesOfferModel.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "server/dailyoffer/DailyPlayerOfferScheduleTrigger.h"
#include "server/dailyoffer/DailyPlayerUIAlertGlowEnabler.h"
#include "server/promises/PromisesDataReceiver.h"
#include "server/scouting/ScoutUIAlertGlowEnabler.h"
#include "server/signing/PlayerPurchaseRequest.h"
#include "support/LogAssertions.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class ScoutingFlowTest : public ScoutingFixture {
protected:
    // Needs a stored list: CurrentScouting is dereferenced without a check, so call it after a
    // fetch.
    std::vector<std::string> ScoutedIds() const
    {
        std::vector<std::string> ids;
        for (const auto& p : Core::GameData->CurrentScouting->Players) ids.push_back(p->Id);
        return ids;
    }
};

TEST_F(ScoutingFlowTest, AListIsStoredKeptForTheNextLaunchAndFetchedAgainWhenItsDateComes)
{
    // Held in a variable because its date text is compared below with the date kept in the
    // preferences.
    const nlohmann::json list = List(60);
    AnswerScouting(list);
    FetchList();
    ASSERT_TRUE(Core::GameData->CurrentScouting);
    EXPECT_THAT(ScoutedIds(), ElementsAre("s1", "s2"));
    EXPECT_EQ(Core::GameData->CurrentScouting->Players[0]->ServerOrigin, PlayerModel::Origin::SCOUTING);
    EXPECT_EQ(Date(Core::preferences->GetDateTime(Preferences::PrefKey::NEXT_SCOUTING_AT_DATE)),
        list["next_scouting_at_date"].get<std::string>());
    // The fetched list leaves one pending event, the one that will ask for the next list.
    ASSERT_EQ(Core::notifications->ScheduledEvents().size(), 1u);

    // The next answer is put in place before the clock moves. It is due a day ahead, so it does
    // not cause a third request within the test.
    AnswerScouting(List(24 * 60, {"s3"}));
    // One minute short of the due date, so the count must still be 1. The 62 seconds that follow
    // bring the total to 3602, two seconds past the hour.
    Pass(59 * 60);
    EXPECT_EQ(Sent("player_scout_get"), 1u);
    Pass(62);
    // The request is counted before its answer is applied, so the wait also asks for the new
    // list's size, one player in place of two.
    ASSERT_TRUE(PumpUntil([&] { return Sent("player_scout_get") == 2u && ScoutedIds().size() == 1u; }));
    EXPECT_THAT(ScoutedIds(), ElementsAre("s3"));
}

TEST_F(ScoutingFlowTest, SpeedUpChargesItsCostAndReplacesTheList)
{
    AnswerScouting(List(60));
    FetchList();
    Core::GameData->Manager->HardCoinBalance = 10;
    nlohmann::json answer = {{"hard_coin_cost", 4}, {"scouting", List(120, {"s9"}, 6)}};
    server.Answer("player_scout_speed_up", testsupport::FakeResponse::Json(answer.dump()));
    const int before = scoutingEvents;
    MarketInteractor().SpeedUpScouting(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return scoutingEvents > before; }));
    // The stated cost is taken once, 10 - 4 = 6. The SpeedUpPrice of 6 checked below belongs to
    // the new list and is unrelated to this balance.
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 6);
    EXPECT_THAT(ScoutedIds(), ElementsAre("s9"));
    EXPECT_EQ(Core::GameData->CurrentScouting->SpeedUpPrice, 6);

    // An answer without a result re-stores and reschedules the list held.
    Core::preferences->SetDateTime(Preferences::PrefKey::NEXT_SCOUTING_AT_DATE, DATE_TIME_MIN_VALUE);
    // Two lists were applied above, and the schedule must be empty before the next answer. The
    // stored date is reset for the same reason: whatever is found afterwards can only have come
    // from that answer.
    Core::notifications->UnscheduleEvent(EventSystems::Scheduled::NextScoutingTimeFinished{});
    Core::notifications->UnscheduleEvent(EventSystems::Scheduled::NextScoutingTimeFinished{});
    server.Answer("player_scout_speed_up", testsupport::FakeResponse::Json(R"({"scouting":{}})"));
    MarketInteractor().SpeedUpScouting(nullptr);
    // Waits for the schedule rather than for a scouting event, since putting the held list back on
    // the schedule is what is being tested.
    ASSERT_TRUE(PumpUntil([&] { return !Core::notifications->ScheduledEvents().empty(); }));
    // The answer names no cost, so the balance stays at 6.
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 6);
    EXPECT_EQ(Date(Core::preferences->GetDateTime(Preferences::PrefKey::NEXT_SCOUTING_AT_DATE)),
        Date(Core::GameData->CurrentScouting->NextScoutingAtDate));
}

// Each trigger against dates that never fire: missing, unreadable or too far ahead; and a date
// that passed while the client was closed, which fires once.
TEST_F(ScoutingFlowTest, TriggersScheduleOnlyDatesThatCanFireAndFireAPassedOneOnce)
{
    struct Trigger {
        const char* name;
        // A pointer to a member of the pool, so one loop can run the same checks on each trigger;
        // it is resolved against the live pool inside the loop.
        std::shared_ptr<IScheduleTrigger> ScheduleTriggerPool::*slot;
        const char* req;
    };
    const Trigger triggers[] = {
        {"MarketScoutingScheduleTrigger", &ScheduleTriggerPool::MarketScoutingScheduleTrigger, "player_scout_get"},
        {"PromisesScheduleTrigger", &ScheduleTriggerPool::Promises, "player_promise_get"},
        {"NextDailyPlayerOfferTimeFinished", &ScheduleTriggerPool::DailyPlayerOfferScheduleTrigger,
            "daily_player_offer_get"},
    };
    for (const Trigger& t : triggers) {
        SCOPED_TRACE(t.name);
        IScheduleTrigger& trigger = *((*Core::scheduleTriggerPool).*t.slot);
        // A date that was never given, the smallest date and one 400 days ahead must each be
        // refused with a warning, and the log must carry the trigger's name.
        const struct {
            const char* what;
            DateTime at;
            const char* warning;
        } refused[] = {
            {"never given", DateTime{}, "No readable date to schedule"},
            {"the smallest date", DATE_TIME_MIN_VALUE, "No readable date to schedule"},
            {"far ahead", Now() + std::chrono::days{400}, "days ahead; nothing is scheduled."},
        };
        for (const auto& r : refused) {
            SCOPED_TRACE(r.what);
            // Only this one call is captured, so the text compared is what this trigger wrote for
            // this date.
            testing::internal::CaptureStderr();
            trigger.ScheduleEvent(r.at);
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_TRUE(Core::notifications->ScheduledEvents().empty());
            EXPECT_TRUE(LoggedOutsideProduction(log, std::string("[") + t.name + "] "));
            EXPECT_TRUE(LoggedOutsideProduction(log, r.warning));
        }
        // A refusal, which the executor does not retry, so that every request counted is the trigger's.
        server.Answer(t.req, testsupport::FakeResponse::ApiError(2, "nothing to offer now"));
        // As the start-up download schedules a date that passed while the client was closed.
        trigger.ScheduleEvent(Now() - std::chrono::minutes{30});
        // One second is enough for the passed date to fire. Five more seconds must not raise the
        // count, which shows that the event was used up and not scheduled again.
        Pass(1);
        EXPECT_TRUE(PumpUntil([&] { return Sent(t.req) == 1u; }));
        Pass(5);
        EXPECT_EQ(Sent(t.req), 1u);
    }
}

// The server answers a set whose next date has passed already (a stale cache): it is fetched
// once, not again and again.
TEST_F(ScoutingFlowTest, AnAnswerWithAPassedDateDoesNotFetchInALoop)
{
    // The set's next date is ten minutes past. Even the minute added when an offer is applied
    // leaves it in the past, so scheduling it as it stands would fetch again at once.
    nlohmann::json set = {
        {"next_players_at_date", Date(Now() - std::chrono::minutes{10})}, {"players", {ScoutedPlayer("pr1", 30, 0)}}};
    server.Answer("player_promise_get", testsupport::FakeResponse::Json(set.dump()));
    Core::scheduleTriggerPool->Promises->ScheduleEvent(Now() - std::chrono::minutes{5});
    Pass(1);
    ASSERT_TRUE(PumpUntil([&] { return Sent("player_promise_get") == 1u; }));
    // The answer must be applied before the quiet period starts, because the loop could only begin
    // with the date it brings.
    ASSERT_TRUE(PumpUntil([] { return Core::GameData->PromisesOffer && Core::GameData->PromisesOffer->Players; }));
    // Ten seconds of clock and twenty more frames give a second request time to be scheduled, sent
    // and counted.
    Pass(10);
    PumpUntil([] { return false; }, 20);
    EXPECT_EQ(Sent("player_promise_get"), 1u);
}

// Each tab's glow shows while its stored date has passed and fades when any answer arrives.
TEST_F(ScoutingFlowTest, TabGlowsShowForAPassedDateAndFadeOnTheNextAnswer)
{
    // Makes an object whose canvas group starts at alpha 0, then adds the enabler given by `add`.
    // Starting hidden means that an alpha of 1 later must be the enabler's work.
    const auto glowOf = [](auto add) {
        platform::engine::Node node("Glow");
        node.Add<platform::gui::CanvasGroup>([](platform::gui::CanvasGroup& g) { g.alpha = 0.0f; });
        add(node);
        return platform::engine::Instantiate(node);
    };
    // Both dates are written before the enablers are made, an hour behind the test's clock, so
    // they count as passed from the first check.
    Core::preferences->SetDateTime(
        Preferences::PrefKey::NEXT_SCOUTING_AT_DATE, localNow.load() - std::chrono::hours{1});
    Core::preferences->SetDateTime(
        Preferences::PrefKey::NEXT_DAILY_PLAYER_OFFER_AT_DATE, localNow.load() - std::chrono::hours{1});
    auto scout = glowOf([](platform::engine::Node& n) { n.Add<ScoutUIAlertGlowEnabler>(); });
    auto daily = glowOf([](platform::engine::Node& n) { n.Add<DailyPlayerUIAlertGlowEnabler>(); });
    Pass(1);
    EXPECT_FLOAT_EQ(scout->GetComponent<platform::gui::CanvasGroup>()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(daily->GetComponent<platform::gui::CanvasGroup>()->alpha, 1.0f);

    // The scouting glow is put out by a real fetch of an empty list, the daily one by its event
    // alone. Pass then gives both the time to fade.
    AnswerScouting(List(60, {}));
    FetchList();
    Core::events->Trigger(EventSystems::DataReceived::DailyPlayerOfferDataReceived{});
    Pass(1);
    EXPECT_FLOAT_EQ(scout->GetComponent<platform::gui::CanvasGroup>()->alpha, 0.0f) << "an empty list fades it too";
    EXPECT_FLOAT_EQ(daily->GetComponent<platform::gui::CanvasGroup>()->alpha, 0.0f);
}

// Writes each outcome down in order, so a test sees how many callbacks came as well as which kind.
// An error without details is recorded as "error -1", which keeps it apart from a server code.
class PurchaseListener : public IInteractorCallback {
public:
    void OnSuccess() override { outcomes.push_back("success"); }
    void OnError(std::optional<ApiError> error) override
    {
        outcomes.push_back("error " + std::to_string(error ? error->ErrorCode : -1));
    }
    std::vector<std::string> outcomes;
};

// Starts each purchase test with s1, s2 and s3 on offer at 2, 3 and 4 hard coins, 10 hard coins in
// the purse and three players in the squad. The list has been fetched once already, which the
// request counts below include.
class ScoutedPurchaseTest : public ScoutingFlowTest {
protected:
    void SetUp() override
    {
        ScoutingFlowTest::SetUp();
        AnswerScouting(List(60, {"s1", "s2", "s3"}));
        FetchList();
        Core::GameData->Manager->HardCoinBalance = 10;
    }

    // The index is the present place in the list, so it points to another player once one has been
    // bought or removed; an index past the end throws.
    std::shared_ptr<PlayerModel> Scouted(int index) const { return Core::GameData->CurrentScouting->Players.at(index); }

    // The costs stand beside the player in the answer, and they are given the same values as the
    // player's prices so that the expected balances are easy to reckon.
    void AnswerPurchase(const std::string& id, int hard, double soft)
    {
        const nlohmann::json answer
            = {{"player", ScoutedPlayer(id, hard, soft)}, {"hard_coin_cost", hard}, {"soft_coin_cost", soft}};
        server.Answer("player_scout_purchase", testsupport::FakeResponse::Json(answer.dump()));
    }

    // Must be declared before `purchase`, which is built with a reference to it: members are made
    // in this order and destroyed in reverse.
    PurchaseListener listener;
    PlayerPurchaseRequest purchase{listener};
};

TEST_F(ScoutedPurchaseTest, ChecksRoomThenBalanceAndSendsOneRequestAtATime)
{
    // Lists both currencies, so the balance check covers hard and soft coins. The cast is needed
    // because an int may not be narrowed to float inside braces.
    const auto price = [](const std::shared_ptr<PlayerModel>& p) {
        return EconomyBalancePurchaseProxy::Targets{
            {EconomyItem::HARD_COIN, float(p->HardCoinPrice)}, {EconomyItem::SOFT_COIN, p->SoftCoinPrice}};
    };
    // Too few coins: nothing goes out.
    Core::GameData->Manager->HardCoinBalance = 1;
    // The purse holds 1 and s1 costs 2, so Send refuses at once and returns false.
    EXPECT_FALSE(purchase.Send(Scouted(0), price(Scouted(0))));
    Core::GameData->Manager->HardCoinBalance = 10;
    // A full squad: nothing goes out, whatever the purse.
    for (int i = 4; i <= 27; ++i) AddPlayer("f" + std::to_string(i));
    // 24 players were added to the 3 there, which makes 27. The purse is full again, so the
    // refusal can only come from the lack of room.
    EXPECT_FALSE(purchase.Send(Scouted(0), price(Scouted(0))));
    // Keeps the first three, which are p1 to p3 because AddPlayer appends; the purchase below
    // needs the room.
    Core::GameData->Team->Players.resize(3);
    // A request sent by mistake would not be counted at once, so some frames pass before the count
    // is checked.
    PumpUntil([] { return false; }, 10);
    EXPECT_EQ(Sent("player_scout_purchase"), 0u);

    AnswerPurchase("s1", 2, 1.5);
    // The first call starts the request and returns true. The second comes before any answer and
    // is refused, so one request goes out and one player is paid for.
    EXPECT_TRUE(purchase.Send(Scouted(0), price(Scouted(0))));
    EXPECT_FALSE(purchase.Send(Scouted(0), price(Scouted(0)))) << "a double tap";
    ASSERT_TRUE(PumpUntil([&] { return SquadIds().size() == 4u; }));
    EXPECT_EQ(Sent("player_scout_purchase"), 1u);
    EXPECT_THAT(listener.outcomes, ElementsAre("success"));
    // 10 - 2 = 8 hard coins, and below 5.0 - 1.5 = 3.5 soft coins.
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 8);
    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, 3.5f);
    EXPECT_THAT(ScoutedIds(), ElementsAre("s2", "s3"));
    // A fresh list at the next check of the timed events.
    Pass(1);
    // The fetch in SetUp was the first, so a count of 2 means exactly one new fetch followed the
    // purchase.
    ASSERT_TRUE(PumpUntil([&] { return Sent("player_scout_get") == 2u; }));
}

TEST_F(ScoutedPurchaseTest, AFailedAnswerLeavesSquadBalancesAndListAsTheServerHoldsThem)
{
    const struct {
        const char* what;
        testsupport::FakeResponse answer;
    } cases[] = {
        {"refused", testsupport::FakeResponse::ApiError(16, "Not enough balance")},
        {"sold meanwhile", testsupport::FakeResponse::ApiError(31, "The offer has ended")},
    };
    // The cases can share one fixture because a refused purchase must leave everything as it was;
    // the second case would fail if the first had changed anything.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that the wait below ends on this case's outcome and not on the one before.
        listener.outcomes.clear();
        server.Answer("player_scout_purchase", c.answer);
        // Index 1 is s2, whose price is 3, well within the 10 coins held: Send must return true,
        // so the refusal comes from the server.
        ASSERT_TRUE(purchase.Send(Scouted(1), {{EconomyItem::HARD_COIN, 3.0f}}));
        ASSERT_TRUE(PumpUntil([&] { return !listener.outcomes.empty(); }));
        // The outcome may be reported before other effects are done, so a few frames pass before
        // the squad, the balances and the list are compared.
        PumpUntil([] { return false; }, 10);
        EXPECT_THAT(SquadIds(), ElementsAre("p1", "p2", "p3"));
        EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 10);
        EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, 5.0f);
        EXPECT_THAT(ScoutedIds(), ElementsAre("s1", "s2", "s3"));
        EXPECT_FALSE(purchase.IsSending()) << "the next tap may try again";
    }
}

TEST_F(ScoutedPurchaseTest, APlayerNoLongerOfferedIsTakenOffTheList)
{
    // Code 12 is handled differently from the codes 16 and 31 above: those keep the list whole,
    // while this one removes the player that was asked for.
    server.Answer("player_scout_purchase", testsupport::FakeResponse::ApiError(12, "not available"));
    const int before = scoutingEvents;
    ASSERT_TRUE(purchase.Send(Scouted(1), {{EconomyItem::HARD_COIN, 3.0f}}));
    ASSERT_TRUE(PumpUntil([&] { return !listener.outcomes.empty(); }));
    EXPECT_THAT(listener.outcomes, ElementsAre("error 12"));
    EXPECT_THAT(ScoutedIds(), ElementsAre("s1", "s3"));
    // Exactly one event, counted from before the purchase, so the tab is told of the change once
    // and no new list is fetched for it.
    EXPECT_EQ(scoutingEvents, before + 1) << "the tab redraws without it";
    EXPECT_THAT(SquadIds(), ElementsAre("p1", "p2", "p3"));
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 10);
}

} // namespace
