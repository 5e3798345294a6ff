/*
 * Takes friendly tours through enrolment, reward claims and scheduled matches against a fake
 * server, and checks what ends up in the stored game data. SetUp prepares the manager, an empty
 * calendar, a recording trigger and the three standard answers before it starts the interactor.
 * Answers change the store and raise events, which are noted in order in seen, while caller
 * collects the outcome of each request. Enrol has to run before a test reads a round's status,
 * because the rounds are those of the stored tour.
 */
#include "../stadium/ClubRequestsFixture.h"

#include "competitions/calendar/CalendarModel.h"
#include "competitions/friendlytours/FriendlyTourClaimResponseModel.h"
#include "competitions/friendlytours/FriendlyTourModel.h"
#include "competitions/matches/MatchModel.h"
#include "core/events/FriendlyTourEvents.h"
#include "core/locator/IScheduleTrigger.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "server/api/DataReceiverPool.h"
#include "server/calendar/CalendarInteractor.h"
#include "server/friendlytours/FriendlyTourInteractor.h"

#include <gmock/gmock.h>
#include <map>
#include <optional>

using testing::ElementsAre;
using testsupport::FakeResponse;
using RoundStatus = FriendlyTourRoundStatusModel::RoundStatus;

namespace {

// Stands in the next-match slot and writes down what it was asked.
class RecordingTrigger : public IScheduleTrigger {
public:
    // A default DateTime is noted as "schedule" and a given moment as "schedule at", so the notes
    // tell the two uses apart.
    void ScheduleEvent(DateTime at) override { calls.push_back(at == DateTime{} ? "schedule" : "schedule at"); }
    // Calls to this overload are not noted and would not show in the count of calls.
    void ScheduleEvent(std::shared_ptr<EventSystems::Scheduled::ScheduledEvent>, DateTime) override {}
    void Unschedule() override { calls.push_back("unschedule"); }
    std::vector<std::string> calls;
};

class FriendlyTourRequestsTest : public ClubRequestsFixture {
public:
    void OnTour(const EventSystems::FriendlyTour::FriendlyTourDataReceived& e)
    {
        seen.push_back("tour " + e.FriendlyTour->Id);
    }
    void OnClaimed(const EventSystems::FriendlyTour::FriendlyTourRewardClaimed&) { seen.push_back("claimed"); }
    void OnCalendar(const EventSystems::DataReceived::CalendarDataReceived&) { seen.push_back("calendar"); }

protected:
    void SetUp() override
    {
        ClubRequestsFixture::SetUp();
        // The balance gives the rewards something to be added to, and the calendar starts empty so
        // that the matches counted later are only those the answers brought.
        Core::GameData->Manager->HardCoinBalance = 10;
        Core::GameData->Team->CalendarMatches = std::make_shared<std::vector<std::shared_ptr<MatchModel>>>();
        Core::scheduleTriggerPool->NextMatch = nextMatch;
        Keep(Core::events->Subscribe(EventSystems::Callback<&FriendlyTourRequestsTest::OnTour>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&FriendlyTourRequestsTest::OnClaimed>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&FriendlyTourRequestsTest::OnCalendar>(this)));
        // These answers stay in force until a test replaces one of them under the same request
        // name.
        AnswerWith("enroll_friendly_tour", "tour_enroll.json");
        AnswerWith("claim_friendly_tour_match_reward", "tour_claim.json");
        AnswerWith("play_friendly_tour_match", "tour_play_match.json");
        interactor.emplace();
        interactor->StartInteracting();
    }

    // Waits for the tour's event and then empties both records, so that the test sees only what
    // follows. It relies on seen being empty at the start; an old entry would end the wait at
    // once.
    void Enrol()
    {
        interactor->GetFriendlyTour("ft-1", caller);
        ASSERT_TRUE(PumpUntil([&] { return !seen.empty(); }));
        seen.clear();
        caller->outcomes.clear();
    }

    // A round that is not in the tour reads as BLOCKED, which no test here expects, so a wrong id
    // makes the check fail. The tour itself must be stored, since at() throws otherwise.
    RoundStatus StatusOf(const std::string& roundId) const
    {
        for (const auto& round : Core::GameData->AvailableFriendlyTours->at("ft-1")->rounds) {
            if (round.Id == roundId) {
                return round.RoundStatus->Status;
            }
        }
        return RoundStatus::BLOCKED;
    }

    void Claim()
    {
        FriendlyTourRoundModel round;
        round.Id = "r2";
        interactor->ClaimFriendlyTourRoundReward("ft-1", round, caller);
        // Waits for one outcome more than there are already, so claims can follow one another
        // without clearing the list.
        Settle(caller, caller->outcomes.size() + 1);
    }

    struct Balances {
        int hard;
        float soft;
        int condition;
        // Lets a check compare all three balances at once. The soft balance is compared exactly,
        // with no tolerance.
        bool operator==(const Balances&) const = default;
    };
    static Balances Now()
    {
        const auto& team = *Core::GameData->Team;
        return {team.HardCoinBalance(), team.SoftCoinsBalance, team.ConditionConsumibleBalance};
    }

    // Made once the settings are read: its addresses are built with it.
    std::optional<FriendlyTourInteractor> interactor;
    std::shared_ptr<RecordingTrigger> nextMatch = std::make_shared<RecordingTrigger>();
    std::vector<std::string> seen;
};

TEST_F(FriendlyTourRequestsTest, TheTourIsStoredUnderItsIdAndALaterAnswerReplacesIt)
{
    interactor->GetFriendlyTour("ft-1", caller);
    Settle(caller);
    // Cuts off everything up to the "&" before "req", so the rest is compared whole: no further
    // parameter may follow, and the order counts.
    EXPECT_EQ(server.Requests().back().target.substr(server.Requests().back().target.find("&req=") + 1),
        "req=enroll_friendly_tour&id=ft-1");
    ASSERT_TRUE(Core::GameData->AvailableFriendlyTours);
    const auto first = Core::GameData->AvailableFriendlyTours->at("ft-1");
    interactor->GetFriendlyTour("ft-1", caller);
    Settle(caller, 2);
    EXPECT_THAT(seen, ElementsAre("tour ft-1", "tour ft-1"));
    EXPECT_EQ(Core::GameData->AvailableFriendlyTours->size(), 1u);
    // The map still has one entry, but a different model stands behind it.
    EXPECT_NE(Core::GameData->AvailableFriendlyTours->at("ft-1"), first);
}

TEST_F(FriendlyTourRequestsTest, AClaimCreditsEveryRewardOnceAndMarksTheRoundClaimed)
{
    Enrol();
    const Balances before = Now();
    Claim();
    EXPECT_EQ(server.Requests().back().Param("friendly_tour"), "ft-1");
    EXPECT_EQ(server.Requests().back().Param("round_id"), "r2");
    EXPECT_THAT(seen, ElementsAre("claimed"));
    // Counted from the balances after enrolment: 5 hard coins, 0.5 soft coins and 2 condition
    // items more.
    EXPECT_EQ(Now(), (Balances{before.hard + 5, before.soft + 0.5f, before.condition + 2}));
    EXPECT_EQ(StatusOf("r2"), RoundStatus::CLAIMED);

    // The same answer again, sent again or handed over twice: nothing more is credited.
    Claim();
    Core::DataReceiverPool->FriendlyTourDataReceiver->OnDataModelUpdate(
        static_cast<int>(FriendlyTourInteractor::RequestId::CLAIM_FRIENDLY_TOUR_MATCH_REWARD),
        FixtureText("tour_claim.json"));
    // Gives a second credit time to appear before the balances are compared again.
    PumpUntil([] { return false; }, 20);
    EXPECT_EQ(Now(), (Balances{before.hard + 5, before.soft + 0.5f, before.condition + 2}));
    // Three deliveries of the same answer, one event.
    EXPECT_THAT(seen, ElementsAre("claimed"));
}

TEST_F(FriendlyTourRequestsTest, AClaimThatIsNotWholeCreditsNothing)
{
    struct Case {
        const char* name;
        FakeResponse answer;
    };
    const std::vector<Case> cases{
        {"an unreadable reward", FakeResponse::Json(FixtureText("tour_claim_unreadable_reward.json"))},
        {"no rewards", FakeResponse::Json(FixtureText("tour_claim_without_rewards.json"))},
        {"refused", FakeResponse::Json(FixtureText("tour_claim_refused.json"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Enrols again in each pass, so that every case starts from a freshly stored tour whose
        // round can be claimed.
        Enrol();
        const Balances before = Now();
        server.Answer("claim_friendly_tour_match_reward", c.answer);
        Claim();
        // All or nothing: one reward that cannot be read holds back the entire claim, and the
        // round keeps its status.
        EXPECT_EQ(Now(), before);
        EXPECT_EQ(StatusOf("r2"), RoundStatus::TO_CLAIM);
        EXPECT_TRUE(seen.empty());
    }
    // The round stays claimable: a whole answer afterwards is credited.
    AnswerWith("claim_friendly_tour_match_reward", "tour_claim.json");
    const Balances before = Now();
    Claim();
    EXPECT_EQ(Now().hard, before.hard + 5);
    EXPECT_EQ(StatusOf("r2"), RoundStatus::CLAIMED);
}

TEST_F(FriendlyTourRequestsTest, AClaimForATourNotHeldStillCredits)
{
    // Enrol is skipped, so there is no stored tour to mark and no round status to check; the
    // credit must not depend on either.
    const Balances before = Now();
    Claim();
    EXPECT_EQ(Now().hard, before.hard + 5);
    EXPECT_THAT(seen, ElementsAre("claimed"));
}

TEST_F(FriendlyTourRequestsTest, APlayedRoundAndAFriendlyJoinTheCalendarOnceAndReArmTheNextMatch)
{
    interactor->CreateMatchToPlayRound("r2", caller);
    Settle(caller);
    EXPECT_EQ(server.Requests().back().Param("round_id"), "r2");

    CalendarInteractor calendar;
    calendar.StartInteracting();
    caller->outcomes.clear();
    calendar.ScheduleFriendlyMatch(caller, "");
    Settle(caller);
    EXPECT_EQ(server.Requests().back().target.substr(server.Requests().back().target.find("&req=") + 1),
        "req=friendly_create");
    caller->outcomes.clear();
    calendar.ScheduleFriendlyMatch(caller, "mgr 7&x=1");
    Settle(caller);
    // The id holds a space, "&" and "=", so it comes back whole only if it was escaped in the
    // request.
    EXPECT_EQ(server.Requests().back().Param("rival_id"), "mgr 7&x=1");

    const auto& matches = *Core::GameData->Team->CalendarMatches;
    ASSERT_EQ(matches.size(), 2u) << "the same friendly answered twice is inserted once";
    // The friendly stands first although the round's match arrived before it, so a new match is
    // not simply put at the end.
    EXPECT_EQ(matches[0]->Id, "m-fr-3");
    EXPECT_EQ(matches[1]->Id, "m-ft-9");
    EXPECT_THAT(seen, ElementsAre("calendar", "calendar", "calendar"));
    // Three answers lead to six calls, beginning with an unschedule: the old moment is dropped
    // before a new one is set. The repeated friendly counts too, although it adds no match.
    EXPECT_EQ(nextMatch->calls.size(), 6u);
    EXPECT_EQ(nextMatch->calls.front(), "unschedule");

    server.Answer("friendly_create", FakeResponse::Json(FixtureText("friendly_already_scheduled.json")));
    caller->outcomes.clear();
    calendar.ScheduleFriendlyMatch(caller, "");
    Settle(caller);
    // The server's refusal reaches the caller with its code and text, and the calendar keeps its
    // two matches.
    EXPECT_THAT(caller->outcomes, ElementsAre("error 36 A friendly is already scheduled"));
    EXPECT_EQ(matches.size(), 2u);
}

} // namespace
