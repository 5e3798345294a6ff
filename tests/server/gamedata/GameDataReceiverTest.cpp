/*
 * Feeds whole initial downloads to the game data receiver and checks what is stored, which
 * triggers are set and how the end is reported. One test goes through the interactor and the fake
 * server; the others pass text straight to the receiver with Receive. SetUp reads the standard
 * answer, which the tests copy and alter, and puts recorders into four trigger slots. Each
 * download must end in exactly one report, true or false, and that report is also the sign that
 * Receive waits for. A preference decides whether a text is treated as the tutorial's or the
 * server's.
 */
#include "../api/ApiTestFixture.h"

#include "club/stadium/StadiumFacilityModel.h"
#include "club/stadium/StadiumModel.h"
#include "competitions/calendar/CalendarModel.h"
#include "competitions/friendlytours/FriendlyTourModel.h"
#include "competitions/matches/MatchModel.h"
#include "competitions/season/SeasonStatusModel.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/IScheduleTrigger.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "core/settings/Preferences.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "market/offers/PromisesOfferModel.h"
#include "platform/json/DateTime.h"
#include "platform/log/PlatformLog.h"
#include "server/gamedata/GameData.h"
#include "server/gamedata/GameDataInteractor.h"
#include "squad/models/ClubImageCustomizationModel.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "support/LogAssertions.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

using platform::log::PlatformLog;

// Reads the bytes as they are. A file that cannot be opened gives an empty string, which the JSON
// parser in SetUp then rejects with an exception.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Without CLUB_ASSETS_DIR the path is relative, so it depends on the directory the tests are
// started from.
std::filesystem::path TutorialFile()
{
    const char* assets = std::getenv("CLUB_ASSETS_DIR");
    return std::filesystem::path(assets ? assets : "assets") / "Tutorial Initial" / "initial.json";
}

// Throws when the value is no string or no readable date, so a damaged fixture stops the test and
// does not yield a made-up moment.
DateTime Date(const nlohmann::json& text)
{
    return platform::json::ParseDateTime(text.get<std::string>()).value();
}

// Both ways of scheduling feed one list of dates. Unscheduling is not noted, so the list says what
// was ever scheduled, not what is still pending.
class RecordingTrigger : public IScheduleTrigger {
public:
    void ScheduleEvent(DateTime at) override { dates.push_back(at); }
    void ScheduleEvent(std::shared_ptr<EventSystems::Scheduled::ScheduledEvent>, DateTime at) override
    {
        dates.push_back(at);
    }
    void Unschedule() override {}

    std::vector<DateTime> dates;
};

class GameDataReceiverTest : public ApiTestFixture {
public:
    // Keeps every report in order: the number shows how often a download reported, the values how
    // it ended.
    void OnGameDataReceived(const EventSystems::DataReceived::GameDataReceived& received)
    {
        reports.push_back(received.Success);
    }

protected:
    using TriggerField = std::shared_ptr<IScheduleTrigger> ScheduleTriggerPool::*;

    void SetUp() override
    {
        ApiTestFixture::SetUp();
        answer = nlohmann::json::parse(ReadText(testsupport::FakeGameServer::DefaultFixtures() / "initial.json"));
        // Pointers to members let one loop fill all four slots, and the same pointers later serve
        // as keys to find the recorder of a slot.
        for (auto trigger : {&ScheduleTriggerPool::Promises, &ScheduleTriggerPool::StadiumBuilding,
                 &ScheduleTriggerPool::SeasonStatusChange, &ScheduleTriggerPool::NextMatch}) {
            auto recording = std::make_shared<RecordingTrigger>();
            triggers.emplace_back(trigger, recording);
            (*Core::scheduleTriggerPool).*trigger = recording;
        }
        Keep(Core::events->Subscribe(EventSystems::Callback<&GameDataReceiverTest::OnGameDataReceived>(this)));
        // The server path: the tutorial is over.
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, false);
    }

    // Hands the text to the receiver as the executor does and waits for the download to end.
    void Receive(const std::string& text)
    {
        // The count is taken before the text is handed over, so only a new report ends the wait. A
        // test that wants to compare the whole list clears it before calling.
        const std::size_t before = reports.size();
        Core::DataReceiverPool->GameDataReceiver->OnDataModelUpdate(GameDataInteractor::REQUEST_ID, text);
        ASSERT_TRUE(PumpUntil([&] { return reports.size() > before; }));
        // Anything later would be a second report of the same download.
        PumpUntil([] { return false; }, 5);
    }

    // Finds the recorder by its slot. Only the four slots filled in SetUp are known; another one
    // throws, so that a mistaken test does not pass on an empty list.
    RecordingTrigger& Recorded(TriggerField trigger)
    {
        for (auto& [field, recording] : triggers) {
            if (field == trigger) {
                return *recording;
            }
        }
        throw std::logic_error("no such trigger");
    }

    const std::vector<DateTime>& Scheduled(TriggerField trigger) { return Recorded(trigger).dates; }

    // The standard answer, parsed. Tests change a copy and send that, so each case differs from a
    // complete download in one known place.
    nlohmann::json answer;
    std::vector<std::pair<TriggerField, std::shared_ptr<RecordingTrigger>>> triggers;
    std::vector<bool> reports;
};

TEST_F(GameDataReceiverTest, TheServersAnswerIsStoredWholeAndReportedOnce)
{
    // Goes the long way, with a real request, to cover the interactor, the caller's outcome and
    // the receiver together.
    GameDataInteractor interactor;
    const auto caller = std::make_shared<RecordingCallback>();
    interactor.StartInteracting();
    interactor.FetchInitialData(
        CallbackRef<IInteractorCallback>(std::static_pointer_cast<IInteractorCallback>(caller)));
    ASSERT_TRUE(PumpUntil([&] { return !reports.empty(); }));
    // Pumps a little longer, so that a second report would be caught by the comparison with
    // exactly one.
    PumpUntil([] { return false; }, 5);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Param("req"), "initial");
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(caller->outcomes, std::vector<std::string>{"success"});
    EXPECT_EQ(reports, std::vector<bool>{true});

    GameData& store = *Core::GameData;
    ASSERT_TRUE(store.Team);
    ASSERT_FALSE(store.Team->Players.empty());
    for (const auto& player : store.Team->Players) {
        // The receiver has to mark each player of the downloaded team as belonging to the current
        // club.
        EXPECT_EQ(player->ServerOrigin, PlayerModel::Origin::CURRENT_CLUB) << player->Id;
    }
    EXPECT_TRUE(store.Manager);
    EXPECT_TRUE(store.PlayerRecoveries);
    EXPECT_TRUE(store.Shop);
    EXPECT_TRUE(store.SecondCoach);
    EXPECT_TRUE(store.SecondCoachesOffer);
    EXPECT_TRUE(store.Stadium);
    EXPECT_TRUE(store.ClubImageJerseyCustomizations);
    EXPECT_TRUE(store.ClubImageCrestCustomizations);
    EXPECT_TRUE(store.DailyRewards);
    EXPECT_TRUE(store.SpecialOffer);
    EXPECT_TRUE(store.InboxNotifications);
    EXPECT_TRUE(store.SeasonStatus);
    // Tours are stored by id, so the sizes agree only if every tour was read and no two share an
    // id.
    EXPECT_EQ(store.AvailableFriendlyTours->size(), answer["friendly_tours"].size());
    ASSERT_TRUE(store.LiveMatchState);
    EXPECT_EQ(store.LiveMatchState->State, LiveMatchState::NO_LIVE);

    // Both moments fire a minute after the server's dates, and the stored models say so.
    const DateTime promises = Date(answer["promises_offer"]["next_players_at_date"]) + std::chrono::minutes{1};
    // A server date of 10:00:00 is stored as 10:01:00, and the trigger gets that same moment.
    EXPECT_EQ(store.PromisesOffer->NextPlayersAtDate, promises);
    EXPECT_EQ(Scheduled(&ScheduleTriggerPool::Promises), std::vector<DateTime>{promises});
    const auto building = store.Stadium->GetCurrentUpgradingFacility();
    ASSERT_TRUE(building && building->BuildEndDate);
    // Compared with the stored model rather than the answer, so the trigger and what the screens
    // show cannot drift apart.
    EXPECT_EQ(Scheduled(&ScheduleTriggerPool::StadiumBuilding), std::vector<DateTime>{*building->BuildEndDate});
    // Only the number is checked here; which date is taken has a test of its own further down.
    EXPECT_EQ(Scheduled(&ScheduleTriggerPool::SeasonStatusChange).size(), 1u);
    const auto next = store.Team->Calendar().GetNextMatchToBePlayed();
    // Whether a match is still ahead depends on the clock and the fixture. With none left, nothing
    // may be scheduled.
    EXPECT_EQ(Scheduled(&ScheduleTriggerPool::NextMatch),
        next ? std::vector<DateTime>{next->Schedule} : std::vector<DateTime>{});
}

TEST_F(GameDataReceiverTest, TheTutorialFileIsEnoughAndPutsItsFirstMatchTwoDaysAhead)
{
    // The preference, not the content of the text, puts the receiver on the tutorial's path, so it
    // has to be set before the text arrives.
    Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, true);
    Receive(ReadText(TutorialFile()));

    EXPECT_EQ(reports, std::vector<bool>{true});
    ASSERT_TRUE(Core::GameData->Team && Core::GameData->Team->CalendarMatches);
    ASSERT_FALSE(Core::GameData->Team->CalendarMatches->empty());
    // Reckoned from the fixture's clock, so a date written in the file does not matter.
    EXPECT_EQ(Core::GameData->Team->CalendarMatches->front()->Schedule, localNow.load() + std::chrono::days{2});
    // The tutorial's match is moved ahead but does not set the next-match trigger.
    EXPECT_TRUE(Scheduled(&ScheduleTriggerPool::NextMatch).empty());
    EXPECT_TRUE(Core::GameData->SeasonStatus);
    EXPECT_TRUE(server.Requests().empty());
}

// The tutorial's club has no second coach or offers on purpose: saying "Error deserializing" at
// every first launch would read as a fault. From the server the same gap is worth a warning.
TEST_F(GameDataReceiverTest, TheTutorialsMissingPartsAreDebugTracesAndTheServersAreWarnings)
{
    // The log level is shared by the whole process: it is lowered so that the debug trace is
    // printed at all, and put back at the end.
    const PlatformLog::Kind level = PlatformLog::Level();
    PlatformLog::SetLevel(PlatformLog::Kind::DEBUG);
    nlohmann::json fromServer = answer;
    // Makes the same gap in the server's answer that the tutorial file has, so the two cases
    // differ only in where the text comes from.
    fromServer["second_coach"] = nullptr;
    const struct {
        bool tutorial;
        std::string text;
        bool warned;
    } cases[] = {
        {true, ReadText(TutorialFile()), false},
        {false, fromServer.dump(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tutorial ? "tutorial" : "server");
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, c.tutorial);
        reports.clear();
        // Captures the output of this one download, so each case is judged by its own messages.
        testing::internal::CaptureStderr();
        Receive(c.text);
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_EQ(reports, std::vector<bool>{true});
        EXPECT_FALSE(Core::GameData->SecondCoach);
        EXPECT_TRUE(LoggedOutsideProduction(logged,
            c.warned ? "warning: Error deserializing SecondCoachModel: json object is missing"
                     : "debug: [Game Data Receiver] The tutorial's club has no \"second_coach\"; it stays empty"));
        // For the tutorial no deserializing warning may appear at all, not just none about the
        // coach. A production build must not print one for the server either.
        EXPECT_EQ(logged.find("warning: Error deserializing") != std::string::npos, c.warned && !CLUB_PRODUCTION)
            << logged;
    }
    PlatformLog::SetLevel(level);
}

TEST_F(GameDataReceiverTest, EveryRequiredPartDecidesTheOutcomeAndTheOthersMayBeNull)
{
    struct Case {
        const char* key;
        nlohmann::json value;
        bool success;
    };
    // Each row replaces one part. The null parts marked true are optional; the others sink the
    // whole download. For the two customization lists an empty array is enough to fail, and a part
    // of the wrong type fails like a missing one.
    const std::vector<Case> cases = {
        {"special_offer", nullptr, true},
        {"special_player_offer", nullptr, true},
        {"second_coach", nullptr, true},
        {"notifications", nullptr, true},
        {"daily_rewards", nullptr, true},
        {"season_state", nullptr, true},
        {"shop", nullptr, false},
        {"team", nullptr, false},
        {"manager", nullptr, false},
        {"second_coaches_offer", nullptr, false},
        {"promises_offer", nullptr, false},
        {"facilities", nullptr, false},
        {"club_jersey_customizations", nlohmann::json::array(), false},
        {"club_crest_customizations", nlohmann::json::array(), false},
        {"shop", "not a shop", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        // Starts from an empty store, so a part left by the case before cannot hide a missing one.
        Core::ResetCore();
        // The reset also drops the subscription made in SetUp, so it is made again; without it no
        // report would arrive and Receive would wait in vain.
        Keep(Core::events->Subscribe(EventSystems::Callback<&GameDataReceiverTest::OnGameDataReceived>(this)));
        reports.clear();
        nlohmann::json changed = answer;
        changed[c.key] = c.value;
        Receive(changed.dump());
        EXPECT_EQ(reports, std::vector<bool>{c.success});
    }
}

TEST_F(GameDataReceiverTest, AFailedAnswerReportsFalseOnceAndLeavesAnEarlierDownloadAsItWas)
{
    const std::string whole = answer.dump();
    Receive(whole);
    ASSERT_EQ(reports, std::vector<bool>{true});
    // The models are kept to compare identity: after a failure the store must hold the very same
    // objects, not equal copies.
    const auto team = Core::GameData->Team;
    const auto shop = Core::GameData->Shop;

    nlohmann::json missing = answer;
    // Removing the key is not the same as setting it to null: a null season_state is accepted, a
    // missing one fails the download.
    missing.erase("season_state");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"empty object", "{}"},
        {"empty text", ""},
        {"not an object", "[1, 2]"},
        {"missing part", missing.dump()},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        reports.clear();
        testing::internal::CaptureStderr();
        Receive(text);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(reports, std::vector<bool>{false});
        EXPECT_EQ(Core::GameData->Team, team);
        EXPECT_EQ(Core::GameData->Shop, shop);
        EXPECT_TRUE(LoggedOutsideProduction(log, "Error deserializing initial game data"));
    }
}

TEST_F(GameDataReceiverTest, FriendlyToursAreMergedNotReplaced)
{
    Receive(answer.dump());
    const std::size_t known = Core::GameData->AvailableFriendlyTours->size();
    // Makes sure that there were tours to lose; with none the last check would prove nothing.
    ASSERT_GT(known, 0u);
    nlohmann::json changed = answer;
    changed["friendly_tours"] = nlohmann::json::array();
    Receive(changed.dump());
    // An empty list in the second answer takes nothing away.
    EXPECT_EQ(Core::GameData->AvailableFriendlyTours->size(), known);
}

TEST_F(GameDataReceiverTest, TheSeasonTriggerFollowsTheState)
{
    const nlohmann::json season = answer["season_state"];
    struct Case {
        nlohmann::json state;
        const char* dateKey;
    };
    // State 1 takes the restart date, 2 the start of the next season and 0 the end of the current
    // one. The unknown state 42 is treated like 0.
    const std::vector<Case> cases = {{1, "season_restart_date"}, {2, "next_season_start_date"},
        {0, "current_season_end_date"}, {42, "current_season_end_date"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.dump());
        nlohmann::json changed = answer;
        changed["season_state"]["state"] = c.state;
        // The three dates lie a day apart, so taking the wrong one cannot pass.
        changed["season_state"]["season_restart_date"] = "2030-01-03 10:00:00";
        changed["season_state"]["next_season_start_date"] = "2030-01-02 10:00:00";
        changed["season_state"]["current_season_end_date"] = "2030-01-01 10:00:00";
        // The recorder gathers dates across all passes, so it is emptied to leave just the one
        // from this download.
        Recorded(&ScheduleTriggerPool::SeasonStatusChange).dates.clear();
        Receive(changed.dump());
        // The date is scheduled as it stands, without the minute that is added to the promises
        // date.
        EXPECT_EQ(Scheduled(&ScheduleTriggerPool::SeasonStatusChange),
            std::vector<DateTime>{Date(changed["season_state"][c.dateKey])});
    }
}

TEST_F(GameDataReceiverTest, ALevelUpIsNotedOnceAboveTheLastLevelSeen)
{
    struct Case {
        int level;
        int lastLevel;
        bool notified;
    };
    // With 0 as the last level nothing is announced, 3 after 3 is no rise, and only 4 after 3 is.
    for (const Case& c : std::vector<Case>{{1, 0, false}, {3, 3, false}, {4, 3, true}}) {
        SCOPED_TRACE(std::to_string(c.level) + " after " + std::to_string(c.lastLevel));
        Core::preferences->SetInt(Preferences::PrefKey::LAST_TEAM_LEVEL, c.lastLevel);
        // Cleared in each pass, so a flag that is true afterwards was set by this download.
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_NOTIFY_LEVEL_UP, false);
        nlohmann::json changed = answer;
        changed["team"]["level"] = c.level;
        Receive(changed.dump());
        EXPECT_EQ(Core::preferences->GetBool(Preferences::PrefKey::SHOULD_NOTIFY_LEVEL_UP), c.notified);
        // The stored level moves only together with the notice: after the first case it is still
        // 0, although the team is at level 1.
        EXPECT_EQ(Core::preferences->GetInt(Preferences::PrefKey::LAST_TEAM_LEVEL), c.notified ? c.level : c.lastLevel);
    }
}

TEST_F(GameDataReceiverTest, AnotherRequestIdChangesNothing)
{
    // The text is the complete answer, so only the foreign request id can be the reason that it is
    // ignored.
    Core::DataReceiverPool->GameDataReceiver->OnDataModelUpdate(0, answer.dump());
    // Called directly because Receive would wait for a report that is not to come; the pump gives
    // a wrong one time to arrive.
    PumpUntil([] { return false; }, 10);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(Core::GameData->Team);
}

} // namespace
