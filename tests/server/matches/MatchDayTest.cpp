/*
 * Drives the timed events around a club's next match and its season through the client, against a
 * fake server, and checks what was announced and stored. A test loads the initial download, moves
 * the clock with PassTo so that the timed-event service runs what is due, and pumps until the
 * server's answers are applied. The event handlers append short lines to `seen`, one ordered
 * history for the assertions; Download empties it, so only what follows counts. Pending and
 * Windows show what is still scheduled.
 */
#include "../api/ApiTestFixture.h"

#include "competitions/calendar/CalendarModel.h"
#include "competitions/matches/MatchModel.h"
#include "competitions/season/SeasonStatusModel.h"
#include "competitions/season/UserLeaguesCache.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/IScheduleTrigger.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "core/settings/Preferences.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "server/gamedata/GameData.h"
#include "server/matches/MatchDetailInteractor.h"
#include "server/notifications/NotificationsManager.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "support/InitialDownload.h"

#include <gmock/gmock.h>

using namespace std::chrono;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::FakeResponse;

namespace {

using Status = SeasonStatusModel::Status;

// A file that cannot be opened gives an empty string, since the stream iterator then starts at its
// end.
std::string Fixture(const std::string& name)
{
    std::ifstream file(testsupport::FakeGameServer::DefaultFixtures() / name);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A local time in March 2026: At(21, 18, 0, 2) is 18:00:02 on the 21st.
DateTime At(int day, int hour, int minute, int second = 0)
{
    return local_days{2026y / 3 / day} + hours{hour} + minutes{minute} + seconds{second};
}

// A signed-in club at the fake server, its initial download read on the afternoon of its next
// match (hv-m15, 21 March 18:00), with the timed-event service in the scene.
class MatchDayTest : public ApiTestFixture {
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        // An hour before the match, so that the opening and closing events still lie ahead when
        // the download schedules them.
        localNow = At(21, 17, 0);
        Core::preferences->Set(Preferences::PrefKey::OAUTH_TOKEN, "token-1");
        // The server path: the tutorial is over.
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, false);
        notifications = &platform::engine::GameObject::Create("Notifications")->AddComponent<NotificationsManager>();
        // This frame has no length and runs before the handlers are subscribed, so nothing raised
        // in it reaches `seen`.
        app.RunFrame(0.0f);
        Keep(Core::events->Subscribe(EventSystems::Callback<&MatchDayTest::OnLiveState>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&MatchDayTest::OnCalendar>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&MatchDayTest::OnAfterMatch>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&MatchDayTest::OnMatch>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&MatchDayTest::OnSeason>(this)));
    }

    void TearDown() override
    {
        // The hook is static and one test's hook captures a local variable by reference, so it
        // must not stay set after that test.
        UserLeaguesCache::SetClearing(nullptr);
        ApiTestFixture::TearDown();
    }

    void OnLiveState(const EventSystems::DataReceived::LiveMatchStateUpdated&)
    {
        // The state comes from GameData and not from the event, so the line shows what is stored
        // at the moment the event is heard. Every state other than LIVE is written as NO_LIVE.
        seen.push_back(std::string("live state ") + (LiveState() == LiveMatchState::LIVE ? "LIVE" : "NO_LIVE"));
    }
    void OnCalendar(const EventSystems::DataReceived::CalendarDataReceived&) { seen.push_back("calendar"); }
    void OnAfterMatch(const EventSystems::DataReceived::AfterMatchUpdateDataRecieved&)
    {
        seen.push_back("after match");
    }
    void OnMatch(const EventSystems::DataReceived::MatchDataReceived& e)
    {
        seen.push_back("match " + (e.Match ? e.Match->Id : std::string("none")));
    }
    void OnSeason(const EventSystems::SeasonStatusChanged&) { seen.push_back("season"); }

    void Download(const std::function<void(nlohmann::json&)>& change = {})
    {
        testsupport::InitialDownload download;
        if (change) {
            // The edit is handed over before Load, so the client sees only the changed data.
            download.Edit(change);
        }
        // A fatal assertion leaves only this helper: after a failed load the calling test still
        // goes on, with `seen` not emptied.
        ASSERT_TRUE(download.Load(app));
        seen.clear();
    }

    static LiveMatchState LiveState()
    {
        // Absent game data or an absent state record reads as ABOUT_TO_START, so it matches
        // neither LIVE nor NO_LIVE in a test.
        return Core::GameData && Core::GameData->LiveMatchState ? Core::GameData->LiveMatchState->State
                                                                : LiveMatchState::ABOUT_TO_START;
    }

    // Moves the device clock (the server clock here) to `when` and lets the timed-event service
    // run one check there.
    void PassTo(DateTime when)
    {
        // The clock is set first because the check compares against it during Advance. The frame
        // is one check interval long however far the clock jumps, so a jump of an hour still gives
        // a single check.
        localNow = when;
        app.Advance(NotificationsManager::TIME_FOR_NOTIFICATIONS_CHECK);
    }

    // The pending timed events by type, in the order they were scheduled.
    std::vector<std::pair<std::string, DateTime>> Pending() const
    {
        std::vector<std::pair<std::string, DateTime>> out;
        for (const auto& entry : notifications->ScheduledEvents()) {
            // Dereferenced so that typeid sees the event object and not the pointer. The match is
            // exact: a type derived from one of these three would come out as "other".
            const auto& event = *entry.EventToFire;
            const std::string name = typeid(event) == typeid(EventSystems::Scheduled::NextMatchTimeArrives) ? "opens"
                : typeid(event) == typeid(EventSystems::Scheduled::LiveMatchTimeExpired)                    ? "closes"
                : typeid(event) == typeid(EventSystems::Scheduled::SeasonStatusChangeTimeArrives)           ? "season"
                                                                                                            : "other";
            out.emplace_back(name, entry.FireAt);
        }
        return out;
    }

    // The pending live-window events alone.
    std::vector<std::pair<std::string, DateTime>> Windows() const
    {
        auto pending = Pending();
        // Only season events are dropped. An unexpected type stays in the list as "other" and
        // makes an exact comparison fail.
        std::erase_if(pending, [](const auto& p) { return p.first == "season"; });
        return pending;
    }

    testsupport::RecordedRequest LastRequest(const std::string& req) const
    {
        // One local copy, so that both reverse iterators come from the same list. The search runs
        // from the back to find the latest request, and without a match the caller gets a
        // default-constructed record.
        const auto requests = server.Requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->Param("req") == req) {
                return *it;
            }
        }
        return {};
    }

    // Sends the after-match request as a waiting caller would and returns what the caller heard,
    // once the answer had time to be applied.
    std::string FetchAfterMatchUpdate()
    {
        MatchDetailInteractor interactor;
        auto caller = std::make_shared<RecordingCallback>();
        interactor.StartInteracting();
        interactor.FetchAfterMatchUpdate(caller);
        // "nothing" means that the caller heard no outcome before the pump gave up.
        if (!PumpUntil([&caller] { return !caller->outcomes.empty(); })) {
            return "nothing";
        }
        // The condition is never true, so this pumps up to its limit. Late effects of the answer
        // then reach GameData and `seen` before a test asserts that nothing changed.
        PumpUntil([] { return false; }, 50);
        const std::string& heard = caller->outcomes.front();
        // An error is cut down to its code. The search for a space starts at index 6, just past
        // "error ", so "error 5 no" becomes "error 5"; with no further space the text stays whole.
        return heard.rfind("error", 0) == 0 ? heard.substr(0, heard.find(' ', 6)) : heard;
    }

    // Counts over the whole test, so a test with several fetches compares against a count taken
    // beforehand.
    std::size_t AfterMatchRequests() const
    {
        std::size_t count = 0;
        for (const auto& request : server.Requests()) {
            count += request.Param("req") == "manager_and_team_get" ? 1 : 0;
        }
        return count;
    }

    // Gives null for an id the calendar does not hold. The returned pointer shares ownership, so
    // the entry outlives its replacement in the calendar.
    std::shared_ptr<MatchModel> CalendarMatch(const std::string& id) const
    {
        for (const auto& match : *Core::GameData->Team->Calendar().Matches) {
            if (match->Id == id) {
                return match;
            }
        }
        return nullptr;
    }

    NotificationsManager* notifications = nullptr;
    std::vector<std::string> seen;
};

TEST_F(MatchDayTest, AMatchDayRunsFromTheDownloadToTheFollowingMatch)
{
    // Set before any event is due, because the closing event sends this request by itself.
    server.Answer("manager_and_team_get", FakeResponse::Json(Fixture("match_after_match_update.json")));
    Download();
    using P = std::pair<std::string, DateTime>;
    ASSERT_THAT(Windows(), ElementsAre(P{"opens", At(21, 18, 0, 2)}, P{"closes", At(21, 18, 3)}));
    // Holding the old team keeps it alive, so the new one cannot sit at the same address and the
    // comparison below is sound.
    const auto oldTeam = Core::GameData->Team;

    // A moment is due once server now has passed it.
    PassTo(At(21, 18, 0, 2));
    EXPECT_THAT(seen, IsEmpty());
    PassTo(At(21, 18, 0, 2) + 500ms);
    EXPECT_THAT(seen, ElementsAre("live state LIVE"));

    PassTo(At(21, 18, 3));
    EXPECT_EQ(LiveState(), LiveMatchState::LIVE);
    PassTo(At(21, 18, 3) + 500ms);
    EXPECT_THAT(seen, ElementsAre("live state LIVE", "live state NO_LIVE", "calendar"));
    // The first three lines come from the check itself. "after match" and the second NO_LIVE
    // depend on the server's answer, so the test pumps until all five are there.
    ASSERT_TRUE(PumpUntil([this] { return seen.size() >= 5; }));
    EXPECT_THAT(
        seen, ElementsAre("live state LIVE", "live state NO_LIVE", "calendar", "after match", "live state NO_LIVE"));
    EXPECT_EQ(AfterMatchRequests(), 1u);
    const auto sent = LastRequest("manager_and_team_get");
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.Param("key"), API_KEY);

    // The answer's records replace the old ones, its players are the club's own.
    ASSERT_NE(Core::GameData->Team, oldTeam);
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 355);
    // An empty list would let the loop below pass without checking a single player.
    ASSERT_FALSE(Core::GameData->Team->Players.empty());
    for (const auto& player : Core::GameData->Team->Players) {
        EXPECT_EQ(player->ServerOrigin, PlayerModel::Origin::CURRENT_CLUB) << player->Id;
    }
    EXPECT_TRUE(CalendarMatch("hv-m15")->Finished);
    // The following match's window, and nothing left of this one.
    EXPECT_THAT(Windows(), ElementsAre(P{"opens", At(28, 18, 0, 2)}, P{"closes", At(28, 18, 3)}));
}

TEST_F(MatchDayTest, TheWindowFollowsTheConfiguredMinutes)
{
    // Has to be in place before Download, which schedules the window.
    Configure({{"live_match_minutes_to_finish", "15"}});
    Download();
    // One jump past 18:00:02 opens the window. With 15 minutes configured it is still live at
    // 18:15:59 and closed half a second after 18:16:00, so the closing time is one minute past the
    // configured length.
    PassTo(At(21, 18, 15, 59));
    EXPECT_THAT(seen, ElementsAre("live state LIVE"));
    // The three lines expected below come from the closing step alone and need no good answer.
    server.Answer("manager_and_team_get", FakeResponse::Status(500));
    PassTo(At(21, 18, 16) + 500ms);
    EXPECT_THAT(seen, ElementsAre("live state LIVE", "live state NO_LIVE", "calendar"));
}

// The window's events do nothing while the tutorial is pending, and a late start that finds
// both events due runs them in order, ending NO_LIVE with the update asked for.
TEST_F(MatchDayTest, TheTutorialHoldsTheWindowAndALateStartClosesIt)
{
    Download();
    Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, true);
    // 16:00 is an hour behind the clock, so the opening and the closing event are both overdue at
    // the next check.
    Core::scheduleTriggerPool->NextMatch->ScheduleEvent(At(21, 16, 0));
    PassTo(At(21, 17, 0, 1));
    EXPECT_THAT(seen, IsEmpty());
    EXPECT_EQ(AfterMatchRequests(), 0u);

    Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, false);
    server.Answer("manager_and_team_get", FakeResponse::Json(Fixture("match_after_match_update.json")));
    Core::scheduleTriggerPool->NextMatch->ScheduleEvent(At(21, 16, 0));
    // The clock stays where the first half left it; the check alone picks up the overdue events.
    PassTo(At(21, 17, 0, 1));
    ASSERT_TRUE(PumpUntil([this] { return seen.size() >= 5; }));
    EXPECT_THAT(
        seen, ElementsAre("live state LIVE", "live state NO_LIVE", "calendar", "after match", "live state NO_LIVE"));
}

// Scheduling again replaces the pending pair; another trigger's event is refused.
TEST_F(MatchDayTest, OnePendingWindowAtATime)
{
    Download();
    auto& trigger = *Core::scheduleTriggerPool->NextMatch;
    // Removes the window that the download scheduled, so the result comes only from the calls
    // below.
    trigger.Unschedule();
    trigger.ScheduleEvent(At(21, 18, 0));
    trigger.ScheduleEvent(At(21, 19, 0));
    // This call must leave the 19:00 pair as it is.
    trigger.ScheduleEvent(std::make_shared<EventSystems::Scheduled::SeasonStatusChangeTimeArrives>(), At(21, 20, 0));
    using P = std::pair<std::string, DateTime>;
    EXPECT_THAT(Windows(), ElementsAre(P{"opens", At(21, 19, 0, 2)}, P{"closes", At(21, 19, 3)}));
}

// A failed after-match answer keeps the last good records; the executor retries a transport
// failure, and an answer lacking a record, or a refusal, applies nothing.
TEST_F(MatchDayTest, AFailedAfterMatchAnswerKeepsTheLastGoodRecords)
{
    Download();
    // With the pointers held, the checks below compare identity: the records kept must be the same
    // objects, not equal copies.
    const auto team = Core::GameData->Team;
    const auto manager = Core::GameData->Manager;
    const int retries = executor->maxAllowedRetries;
    // Without a retry, the single 502 at the end of this test could not be followed by a good
    // answer.
    ASSERT_GT(retries, 0);

    // `requests` is how many requests one fetch sends, and `outcome` is the text
    // FetchAfterMatchUpdate returns, with an error cut to its code.
    struct Case {
        const char* name;
        FakeResponse answer;
        std::size_t requests;
        std::string outcome;
    };
    // Only the 503 is repeated: with 3 retries it would be sent 4 times before the caller hears
    // code 0. The other answers end the fetch at once. A body that cannot be used still counts as
    // "success" for the caller, which is why the stored records are checked separately.
    const std::vector<Case> cases{
        {"server down", FakeResponse::Status(503), static_cast<std::size_t>(retries) + 1, "error 0"},
        {"refused", FakeResponse::ApiError(5, "no"), 1, "error 5"},
        {"no manager", FakeResponse::Json(R"({"team": {"id": "team-hv", "name": "X"}})"), 1, "success"},
        {"not JSON", FakeResponse::NotJson(), 1, "success"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count runs on through the cases, so each is measured from its own start.
        const std::size_t before = AfterMatchRequests();
        server.Answer("manager_and_team_get", c.answer);
        EXPECT_EQ(FetchAfterMatchUpdate(), c.outcome);
        EXPECT_EQ(AfterMatchRequests(), before + c.requests);
        EXPECT_EQ(Core::GameData->Team, team);
        EXPECT_EQ(Core::GameData->Manager, manager);
        EXPECT_THAT(seen, IsEmpty());
    }

    // One failure, then the answer: the retry brings it in.
    std::atomic<int> calls = 0;
    const std::string good = Fixture("match_after_match_update.json");
    // The counter is captured by reference so that the test can read it afterwards. The first
    // request gets a 502 and later ones the good record, hence the 2 expected below.
    server.Answer("manager_and_team_get", [&calls, good](const testsupport::RecordedRequest&) {
        return ++calls == 1 ? FakeResponse::Status(502) : FakeResponse::Json(good);
    });
    EXPECT_EQ(FetchAfterMatchUpdate(), "success");
    ASSERT_TRUE(PumpUntil([this] { return !seen.empty(); }));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 355);
}

// A detail of a match the calendar does not hold changes no entry and is still announced; one of
// the club's own replaces its entry in place.
TEST_F(MatchDayTest, AMatchDetailReplacesOnlyItsOwnEntry)
{
    Download();
    // A copy of the list, whose entries are shared pointers. Comparing it with the later list
    // shows which entries were swapped for new objects.
    const auto before = *Core::GameData->Team->Calendar().Matches;
    MatchModel other;
    other.Id = "kb-ls-15";
    other.CompetitionId = "league-hv";
    server.Answer("match_detail", FakeResponse::Json(Fixture("match_detail_other_clubs.json")));
    // No caller waits for an outcome; the test listens for the event instead. The interactor is a
    // temporary that ends with this statement, so the request has to complete without it.
    MatchDetailInteractor().FetchMatchDetail(other, nullptr);
    ASSERT_TRUE(PumpUntil([this] { return !seen.empty(); }));
    EXPECT_THAT(seen, ElementsAre("match kb-ls-15"));
    EXPECT_EQ(*Core::GameData->Team->Calendar().Matches, before);
    EXPECT_EQ(LastRequest("match_detail").Param("id"), "kb-ls-15");
    EXPECT_EQ(LastRequest("match_detail").Param("competition"), "league-hv");

    server.Answer("match_detail", FakeResponse::Json(Fixture("match_detail.json")));
    MatchDetailInteractor().FetchMatchDetail(*CalendarMatch("hv-m15"), nullptr);
    ASSERT_TRUE(PumpUntil([this] { return seen.size() >= 2; }));
    const auto& after = *Core::GameData->Team->Calendar().Matches;
    // With equal sizes the loop can compare both lists by position, which shows that the entry was
    // replaced where it stood.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (before[i]->Id == "hv-m15") {
            EXPECT_NE(after[i], before[i]);
            EXPECT_EQ(after[i]->Attendance, 3900);
            EXPECT_TRUE(after[i]->Finished);
        } else {
            EXPECT_EQ(after[i], before[i]);
        }
    }
    // Nothing of the live window or the club's records moved.
    EXPECT_EQ(LiveState(), LiveMatchState::NO_LIVE);
    EXPECT_EQ(AfterMatchRequests(), 0u);
}

TEST_F(MatchDayTest, ASeasonStepsAtItsThreeDatesAndForgetsTheOldSeasonAtTheRestart)
{
    // Three dates ten minutes apart, the first of them half an hour after the 17:00 clock, so none
    // is due yet at the download. The second is written with milliseconds and the others without,
    // so both forms get read.
    Download([](nlohmann::json& d) {
        d["season_state"] = {{"state", 0}, {"current_season_end_date", "2026-03-21 17:30:00"},
            {"season_restart_date", "2026-03-21 17:40:00.000"}, {"next_season_start_date", "2026-03-21 17:50:00"}};
    });
    int cleared = 0;
    UserLeaguesCache::SetClearing([&cleared] { ++cleared; });
    // Holds the calendar's list itself. Finding it empty after the restart shows that it was
    // emptied in place and not merely swapped for another.
    const auto matches = Core::GameData->Team->Calendar().Matches;
    ASSERT_FALSE(matches->empty());
    // Goes through GameData on each call, so it also follows a status record that has been
    // replaced.
    const auto state = [] { return Core::GameData->SeasonStatus->State; };

    // One second before the first date, where the season must not have moved yet.
    PassTo(At(21, 17, 29, 59));
    EXPECT_EQ(state(), Status::SEASON_LIVE);
    PassTo(At(21, 17, 30) + 500ms);
    EXPECT_EQ(state(), Status::SEASON_FINISHED);
    EXPECT_FALSE(matches->empty());
    EXPECT_EQ(cleared, 0);

    PassTo(At(21, 17, 40) + 500ms);
    EXPECT_EQ(state(), Status::SEASON_RESTARTING);
    EXPECT_TRUE(matches->empty());
    EXPECT_TRUE(Core::GameData->Team->CalendarMatches->empty());
    EXPECT_EQ(cleared, 1);

    PassTo(At(21, 17, 50) + 500ms);
    EXPECT_EQ(state(), Status::SEASON_LIVE);
    // Still 1: of the three steps only the restart clears the cache.
    EXPECT_EQ(cleared, 1);
    std::vector<std::string> seasonSteps;
    for (const auto& s : seen) {
        // `seen` may hold lines from other events too, so the season lines are counted on their
        // own.
        if (s == "season") {
            seasonSteps.push_back(s);
        }
    }
    EXPECT_EQ(seasonSteps.size(), 3u);
    // Live again, with nothing scheduled until the next download.
    for (const auto& pending : Pending()) {
        EXPECT_NE(pending.first, "season");
    }
}

// A step with no season stored changes and raises nothing; an unknown state stays as it is and
// is still announced.
TEST_F(MatchDayTest, ASeasonStepWithoutASeasonOrWithAnUnknownState)
{
    Download();
    Core::GameData->SeasonStatus = nullptr;
    // Triggered by hand, past the scheduler, so the step runs at once whatever the clock says.
    Core::events->Trigger(EventSystems::Scheduled::SeasonStatusChangeTimeArrives{});
    EXPECT_THAT(seen, IsEmpty());

    Core::GameData->SeasonStatus = std::make_shared<SeasonStatusModel>();
    // The cast stores a number that the step does not know, to show that it is left alone.
    Core::GameData->SeasonStatus->State = static_cast<Status>(7);
    Core::events->Trigger(EventSystems::Scheduled::SeasonStatusChangeTimeArrives{});
    EXPECT_THAT(seen, ElementsAre("season"));
    EXPECT_EQ(Core::GameData->SeasonStatus->State, static_cast<Status>(7));
}

} // namespace
