/*
 * Drives LiveMatchInteractor against the fake server and checks what is posted, what the caller's
 * callback hears and which events follow. SetUp points the live host at that server and serves an
 * answer for four actions, so a plain call ends in success unless a test serves something else.
 * With the tutorial preference set, the same calls succeed without a request, and match chunks
 * come from shipped files instead. Those chunks arrive as LiveMatchDataReceived events and gather
 * in chunks. Answers and events come through the pumped loop, so tests wait with PumpUntil before
 * they look.
 */
#include "../LiveMatchTestFixture.h"

#include "core/assets/StreamingAssetsLoader.h"
#include "core/events/DataReceivedEvents.h"
#include "livematch/actions/LiveMatchPlayerChangeRequestModel.h"
#include "livematch/records/LiveMatchSocketSynchModel.h"
#include "platform/json/EnumNames.h"
#include "platform/storage/ReadOnlyAssetsFolder.h"
#include "server/livematch/LiveMatchDataReceiver.h"
#include "server/livematch/LiveMatchInteractor.h"
#include "support/LogAssertions.h"

#include <algorithm>
#include <fstream>
#include <gmock/gmock.h>
#include <map>
#include <numeric>
#include <sstream>

using testing::ElementsAre;
using testing::IsEmpty;
using testsupport::FakeResponse;
using testsupport::RecordedRequest;
using Position = PlayerModel::PlayerPosition;

namespace {

// The tests append the action to the trailing slash. Segment 1 goes with CompetitionType::LEAGUE,
// so a call with another competition type misses the answers served here.
constexpr const char* LIVE_PATH = "/live-match/competition/1/m-7/team/club-1/";

std::string FixtureText(const std::string& name)
{
    // A file that cannot be opened gives an empty string, not an error, so a wrong fixture name
    // shows up later as an empty answer.
    std::ifstream in(testsupport::FakeGameServer::DefaultFixtures() / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LiveMatchInteractorTest : public LiveMatchTestFixture {
public:
    void OnPlayersUpdated(const EventSystems::LiveMatch::LiveMatchPlayersUpdated&) { ++playersUpdated; }
    void OnChunk(const EventSystems::DataReceived::LiveMatchDataReceived& e) { chunks.push_back(e.synchData); }

protected:
    void SetUp() override
    {
        // The base fixture comes first, because the lines below need its server, the configuration
        // and the event system.
        LiveMatchTestFixture::SetUp();
        Configure({{"prod_live_api_host", server.BaseUrl()}});
        for (const char* action :
            {"change-tactics", "add-training-boost", "change-player-positions", "change-team-roles"}) {
            std::string file = std::string("live_") + action + ".json";
            // The addresses use dashes and the fixture files underscores: change-tactics is
            // answered from live_change_tactics.json.
            std::replace(file.begin(), file.end(), '-', '_');
            server.Serve(std::string(LIVE_PATH) + action, FakeResponse::Json(FixtureText(file)));
        }
        Keep(Core::events->Subscribe(EventSystems::Callback<&LiveMatchInteractorTest::OnPlayersUpdated>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&LiveMatchInteractorTest::OnChunk>(this)));
    }

    // The outcome the caller heard, once it heard one.
    std::vector<std::string> Outcome()
    {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. On a
        // timeout the list comes back empty, and comparing it with an expected outcome then fails
        // as well.
        EXPECT_TRUE(PumpUntil([this] { return !caller->outcomes.empty(); }));
        return caller->outcomes;
    }

    // Builds a player outside the squad. The free-kick and corner roles are left at their
    // defaults, which the expected bodies show as 0.
    std::shared_ptr<PlayerModel> RolePlayer(const std::string& id, int captain, int penalties)
    {
        auto player = std::make_shared<PlayerModel>();
        player->Id = id;
        player->Captain = captain;
        player->PenaltyShooter = penalties;
        return player;
    }

    // The preference is set before any chunk is asked for, since without it
    // RequestNextTutorialLiveMatchChunk hands nothing on. The loader component is created here
    // because the fixture has no scene of its own that holds one.
    void StartTutorialChunks()
    {
        TutorialRunning();
        platform::engine::GameObject::Create("Assets")->AddComponent<StreamingAssetsLoader>();
    }

    LiveMatchInteractor interactor;
    // One callback serves a whole test and its outcomes add up, so tests with several cases clear
    // the list between calls.
    std::shared_ptr<RecordingCallback> caller = std::make_shared<RecordingCallback>();
    int playersUpdated = 0;
    std::vector<std::shared_ptr<LiveMatchSocketSynchModel>> chunks;
};

TEST_F(LiveMatchInteractorTest, EachChangeIsPostedToItsLiveAddressWithItsBody)
{
    auto player = std::make_shared<PlayerModel>();
    player->Id = "p1";
    // One half and one quarter are exact in a float, so the body can be compared as text without
    // rounding digits.
    player->FieldCoordinate = {0.5f, 0.25f};
    player->CurrentPositionInField = Position::ST;
    auto bench = std::make_shared<PlayerModel>();
    bench->Id = "p2";
    bench->CurrentPositionInField = Position::BENCH;
    LiveMatchPlayerChangeRequestModel lineUp;
    // The null entry is skipped: the expected body lists p1 and p2 with nothing between them. The
    // bench player never got a coordinate and is sent as 0.0, 0.0.
    lineUp.Players = LiveMatchPlayerUpdateModel::BuildFromPlayers({player, nullptr, bench});

    struct Case {
        const char* name;
        std::function<void()> send;
        std::string action;
        std::string body;
    };
    // Bodies are compared as whole strings, so the order of the keys and the number format count
    // too. The boost is passed as the number 2 and expected on the wire as the word possession.
    const std::vector<Case> cases{
        {"tactics",
            [&] {
                // The tactics are handed over as ready JSON text and must arrive character for
                // character.
                interactor.ChangeTactics("m-7", CompetitionType::LEAGUE, "club-1",
                    R"({"tactics":{"style":1,"pressure":2,"tackling":3,"shooting":1,"offside":2,"effort":5}})", caller);
            },
            "change-tactics",
            R"({"tactics":{"style":1,"pressure":2,"tackling":3,"shooting":1,"offside":2,"effort":5}})"},
        {"boost", [&] { interactor.AddTrainingBoost("m-7", CompetitionType::LEAGUE, "club-1", 2, caller); },
            "add-training-boost", R"({"type":"possession"})"},
        {"line-up", [&] { interactor.UpdatePlayerPositions("m-7", CompetitionType::LEAGUE, "club-1", lineUp, caller); },
            "change-player-positions",
            R"({"players":[{"id":"p1","x":0.5,"y":0.25,"currentPosition":"ST"},)"
            R"({"id":"p2","x":0.0,"y":0.0,"currentPosition":"BENCH"}]})"},
        {"roles",
            [&] {
                // The previous holder comes first and the new one second; swapping them would give
                // the role back to the old player.
                interactor.UpdateTeamRoles(
                    "m-7", CompetitionType::LEAGUE, "club-1", RolePlayer("p1", 1, 0), RolePlayer("p2", 0, 1), caller);
            },
            "change-team-roles",
            R"({"player_prev":{"id":"p1","is_captain":1,"penalty_shooter":0,"is_freekick_shooter":0,)"
            R"("is_corner_shooter":0},"player_current":{"id":"p2","is_captain":0,"penalty_shooter":1,)"
            R"("is_freekick_shooter":0,"is_corner_shooter":0}})"},
        {"roles without a previous holder",
            [&] {
                // A null previous holder is sent as an empty object; the key player_prev itself
                // stays in the body.
                interactor.UpdateTeamRoles(
                    "m-7", CompetitionType::LEAGUE, "club-1", nullptr, RolePlayer("p2", 1, 0), caller);
            },
            "change-team-roles",
            R"({"player_prev":{},"player_current":{"id":"p2","is_captain":1,"penalty_shooter":0,)"
            R"("is_freekick_shooter":0,"is_corner_shooter":0}})"},
    };
    // Counts requests over the whole table, because the server's list keeps growing. The increment
    // sits in the assertion, so each case has to add exactly one request, from 1 for the tactics
    // to 5 for the last case.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, Outcome would return at once with the success of the previous case, before
        // the new answer is in.
        caller->outcomes.clear();
        c.send();
        EXPECT_THAT(Outcome(), ElementsAre("success"));
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), ++sent);
        const RecordedRequest& request = requests.back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, LIVE_PATH + c.action);
        EXPECT_EQ(request.body, c.body);
        EXPECT_EQ(request.Header("Authorization-Token"), "token-1");
    }
    // Only the line-up answer is announced.
    EXPECT_EQ(playersUpdated, 1);
}

TEST_F(LiveMatchInteractorTest, IdsCannotLeaveTheMatchsAddress)
{
    // Slashes and question marks inside an id must be escaped, or the first id would change the
    // path's segments and the second would start a query. The raw target is compared because the
    // escapes are visible there; FRIENDLY_TOUR appears as segment 4.
    interactor.ChangeTactics("../../admin", CompetitionType::FRIENDLY_TOUR, "club?1", "{}", caller);
    // Nothing is served at this address, so the outcome is not checked. The call just waits until
    // the request has been answered.
    Outcome();
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].target, "/live-match/competition/4/..%2F..%2Fadmin/team/club%3F1/change-tactics");
}

TEST_F(LiveMatchInteractorTest, RefusalsAndFailuresReachTheCallersError)
{
    struct Case {
        const char* name;
        FakeResponse answer;
        std::string outcome;
    };
    // A refusal arrives as a normal JSON answer and carries its number and text to the caller,
    // while a 404 is checked only for the word error. Matching by prefix leaves the rest of that
    // text open.
    const std::vector<Case> cases{
        {"refused", FakeResponse::Json(FixtureText("live_refused.json")), "error 4 Training boost already applied"},
        {"not found", FakeResponse::Status(404, "missing"), "error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        caller->outcomes.clear();
        // Takes the place of the success answer that SetUp served for the same path.
        server.Serve(std::string(LIVE_PATH) + "add-training-boost", c.answer);
        interactor.AddTrainingBoost("m-7", CompetitionType::LEAGUE, "club-1", 0, caller);
        const auto outcome = Outcome();
        ASSERT_EQ(outcome.size(), 1u);
        EXPECT_THAT(outcome[0], testing::StartsWith(c.outcome));
    }
    const std::size_t sent = server.Requests().size();
    caller->outcomes.clear();
    // There is no boost for the number 7. The error is expected before the call returns, with no
    // pumping in between, and the request count must not move.
    interactor.AddTrainingBoost("m-7", CompetitionType::LEAGUE, "club-1", 7, caller);
    EXPECT_THAT(caller->outcomes, ElementsAre("error none"));
    EXPECT_EQ(server.Requests().size(), sent);
    EXPECT_EQ(playersUpdated, 0);
}

TEST_F(LiveMatchInteractorTest, DuringTheTutorialNothingIsSentAndEachChangeSucceedsAtOnce)
{
    TutorialRunning();
    LiveMatchPlayerChangeRequestModel lineUp;
    // An empty line-up is enough here. The success is checked straight after the call, so the
    // tutorial path has to answer synchronously, and it still announces the players' update as the
    // online path does.
    interactor.UpdatePlayerPositions("m-7", CompetitionType::LEAGUE, "club-1", lineUp, caller);
    EXPECT_THAT(caller->outcomes, ElementsAre("success"));
    EXPECT_EQ(playersUpdated, 1);
    interactor.ChangeTactics("m-7", CompetitionType::LEAGUE, "club-1", "{}", caller);
    interactor.AddTrainingBoost("m-7", CompetitionType::LEAGUE, "club-1", 1, caller);
    // Both players may be null on this path, as no body has to be built from them.
    interactor.UpdateTeamRoles("m-7", CompetitionType::LEAGUE, "club-1", nullptr, nullptr, caller);
    // The outcomes were not cleared after the line-up, so its success is the first of the four.
    EXPECT_THAT(caller->outcomes, ElementsAre("success", "success", "success", "success"));
    EXPECT_EQ(playersUpdated, 1);
    // The condition never holds, so this just keeps the loop turning for a while. A request sent
    // late would then be seen by the check below.
    PumpUntil([] { return false; }, 10);
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(LiveMatchInteractorTest, TheTutorialChunksCoverTheMatchAndRepeatTheLastOne)
{
    StartTutorialChunks();
    // The squad of the tutorial's own download, as the tutorial plays with it.
    std::ifstream initialFile(platform::storage::ReadOnlyAssetsFolder() / "Tutorial Initial" / "initial.json");
    const auto initial = nlohmann::json::parse(initialFile);
    std::map<std::string, Position> squad;
    for (const auto& entry : initial.at("team").at("players")) {
        const auto position
            = PlayerModel::PlayerPositionNames().FromName(entry.at("current_position").get<std::string>());
        // A position name the client does not know ends the test here, before the optional is
        // read.
        ASSERT_TRUE(position);
        AddPlayer(entry.at("id").get<std::string>(), *position);
        // The whole squad joins the club, but players not called up or still in the tutorial
        // auction stay out of the comparison map, because the chunks are expected to leave them
        // out.
        if (*position != Position::NOT_CALLED && *position != Position::TUTORIAL_AUCTION) {
            squad[entry.at("id").get<std::string>()] = *position;
        }
    }
    // The club takes the id from the download before club is read, so the ids written into the
    // chunks can be compared with it.
    Core::GameData->Team->Id = initial.at("team").at("id").get<std::string>();
    const std::string club = Core::GameData->Team->Id;
    std::ifstream matchFile(
        platform::storage::ReadOnlyAssetsFolder() / "Tutorial Live Match" / "tutorial_match_model.json");
    const auto match = nlohmann::json::parse(matchFile);

    interactor.ReadAndCacheTutorialFiles();
    // The files are read while the loop is pumped. 18 chunks of five minutes make the 90 minutes
    // of the match.
    ASSERT_TRUE(PumpUntil([this] { return interactor.tutorialChunksCache.size() == 18; }));
    for (int chunk = 1; chunk <= 19; ++chunk) {
        // Each chunk is awaited before the next is asked for, so the position in chunks is the
        // order of the requests. The 19th request goes one past the last file.
        interactor.RequestNextTutorialLiveMatchChunk();
        ASSERT_TRUE(PumpUntil([&] { return chunks.size() == static_cast<std::size_t>(chunk); }));
    }
    std::vector<int> minutes;
    std::vector<std::string> goals;
    for (std::size_t i = 0; i < 18; ++i) {
        SCOPED_TRACE(chunks[i]->CurrentMatchMinute);
        // A chunk is labelled with its last minute: index 0 gives 5 and index 17 gives 90.
        EXPECT_EQ(chunks[i]->CurrentMatchMinute, static_cast<int>(5 * (i + 1)));
        for (const auto& minute : chunks[i]->Events) {
            minutes.push_back(minute.Minute);
            const auto& event = minute.Event;
            if (event.EventType == MatchEvent::GOAL_SUCCESS) {
                // The user's goals are scored by a player of the squad.
                const bool own = event.InvolvedTeamId == club;
                goals.push_back(event.InvolvedTeamId);
                // Holds in both directions: the scorer of an own-side goal must be found in the
                // squad, and a rival's scorer must not be.
                EXPECT_EQ(own, Core::GameData->GetPlayerById(event.InvolvedPrimaryPlayerId) != nullptr);
            }
        }
        // The user's side is the home update, one entry per squad player called up, and no
        // player of either side stands on a position that is not on the pitch or the bench.
        ASSERT_TRUE(chunks[i]->TeamHomeUpdate && chunks[i]->TeamAwayUpdate);
        EXPECT_EQ(chunks[i]->TeamHomeUpdate->TeamId, match.at("team1").at("info").at("id"));
        EXPECT_EQ(chunks[i]->TeamAwayUpdate->TeamId, match.at("team2").at("info").at("id"));
        std::map<std::string, Position> listed;
        for (const auto& player : chunks[i]->TeamHomeUpdate->PlayersUpdated) {
            listed[player.PlayerId] = player.CurrentPositionInField;
        }
        // The equal size together with the lookups below proves both sets of ids are the same,
        // with nobody added or lost.
        EXPECT_EQ(listed.size(), squad.size());
        for (const auto& [id, position] : squad) {
            EXPECT_TRUE(listed.contains(id)) << id;
        }
        // Dereferencing and taking the address yields plain pointers, so one loop covers both
        // sides without copying the updates.
        for (const auto* side : {&*chunks[i]->TeamHomeUpdate, &*chunks[i]->TeamAwayUpdate}) {
            for (const auto& player : side->PlayersUpdated) {
                // Relies on the order of the enum, where the pitch positions and the bench lie
                // between GK and BENCH. A new position placed outside that range would fail here.
                EXPECT_GE(player.CurrentPositionInField, Position::GK) << player.PlayerId;
                EXPECT_LE(player.CurrentPositionInField, Position::BENCH) << player.PlayerId;
            }
        }
        // The first chunk must show the starting positions. Later ones are held just to the same
        // players, so positions may change during the match.
        if (i == 0) {
            for (const auto& [id, position] : squad) {
                EXPECT_EQ(listed[id], position) << id;
            }
        }
    }
    std::vector<int> all(90);
    std::iota(all.begin(), all.end(), 1);
    // Compares the joined minutes of 18 chunks with 1 to 90, so a gap, a repeat or a wrong order
    // across a chunk border fails.
    EXPECT_EQ(minutes, all);
    EXPECT_THAT(goals, ElementsAre(club, "tutorial-rival", club));
    EXPECT_EQ(chunks[17]->Events.back().Event.EventType, MatchEvent::MATCH_ENDED);
    // Past minute 90 the last file is handed again.
    EXPECT_EQ(chunks[18]->CurrentMatchMinute, 90);
    EXPECT_EQ(interactor.tutorialCurrentChunkMinute, 90);

    // Once the tutorial is over no chunk is handed on.
    Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, false);
    interactor.RequestNextTutorialLiveMatchChunk();
    // Gives a chunk that was wrongly requested time to arrive before the count is checked again.
    PumpUntil([] { return false; }, 10);
    EXPECT_EQ(chunks.size(), 19u);
}

TEST_F(LiveMatchInteractorTest, TutorialEventsOfTheHomeSideGetTheUsersClubAndPlayers)
{
    const auto keeper = AddPlayer("gk", Position::GK);
    const auto centreBack = AddPlayer("dc", Position::DC);
    const auto midfielder = AddPlayer("mc", Position::MC);
    // Makes a chunk with one event whose players have recognisable ids, so a replaced id is easily
    // told from a kept one.
    auto chunkWith = [](MatchEvent type, const char* team, const char* rival) {
        LiveMatchSocketSynchModel chunk;
        MatchSocketMinuteStatusModel minute;
        minute.Minute = 12;
        minute.Event = {type, team, rival, "scripted", "second", "rival-player"};
        chunk.Events.push_back(minute);
        return chunk;
    };
    struct Case {
        const char* name;
        MatchEvent type;
        const char* team;
        std::string team_after;
        std::string rival_after;
        std::string primary;
    };
    const std::vector<Case> cases{
        {"goal", MatchEvent::GOAL_SUCCESS, "tutorial_home", "club-1", "tutorial-rival", "mc"},
        {"yellow card never to the injured player", MatchEvent::YELLOW_CARD, "tutorial_home", "club-1",
            "tutorial-rival", "mc"},
        {"injury", MatchEvent::INJURY, "tutorial_home", "club-1", "tutorial-rival", "dc"},
        {"corner keeps its player", MatchEvent::CORNER, "tutorial_home", "club-1", "tutorial-rival", "scripted"},
        {"rival's goal", MatchEvent::GOAL_SUCCESS, "tutorial-rival", "tutorial-rival", "club-1", "scripted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool home = std::string(c.team) == "tutorial_home";
        auto chunk = chunkWith(c.type, c.team, home ? "tutorial-rival" : "tutorial_home");
        // Changes the chunk in place, so the event is read from the same object afterwards.
        LiveMatchDataReceiver::ApplyTutorialTeam(chunk);
        const auto& event = chunk.Events[0].Event;
        EXPECT_EQ(event.InvolvedTeamId, c.team_after);
        EXPECT_EQ(event.RivalTeamId, c.rival_after);
        EXPECT_EQ(event.InvolvedPrimaryPlayerId, c.primary);
        EXPECT_EQ(event.InvolvedSecondaryPlayerId, "second");
    }
    // Without any other candidate the yellow card goes to the club's first player.
    Core::GameData->Team->Players = {keeper, centreBack};
    auto chunk = chunkWith(MatchEvent::YELLOW_CARD, "tutorial_home", "tutorial-rival");
    LiveMatchDataReceiver::ApplyTutorialTeam(chunk);
    EXPECT_EQ(chunk.Events[0].Event.InvolvedPrimaryPlayerId, "gk");
}

TEST_F(LiveMatchInteractorTest, AnUnreadableTutorialChunkIsDroppedWithAWarning)
{
    StartTutorialChunks();
    const std::string nested = std::string(200, '[') + std::string(200, ']');
    // A text cut short, a minute of the wrong type, deep nesting, an object where a list belongs,
    // an oversized text and an empty one. The oversized text is valid JSON, 17 << 20 = 17825792
    // blanks before the braces, so its length is what must get it refused.
    const std::vector<std::string> unreadable{"{\"minute\": 5, \"events\": [{", R"({"minute":"five"})",
        R"({"minute":5,"events":)" + nested + "}", R"({"minute":5,"events":{"minute":1}})",
        std::string(17 << 20, ' ') + "{}", ""};
    for (const std::string& text : unreadable) {
        // Shortened because one of the texts is many megabytes long and would flood a failure
        // message.
        SCOPED_TRACE(text.substr(0, 40));
        // Capturing must end with GetCapturedStderr before the next round starts another one. The
        // pumping lies inside, so a late warning is caught too.
        testing::internal::CaptureStderr();
        interactor.OnTutorialChunkLoaded(text);
        PumpUntil([] { return false; }, 10);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(LoggedOutsideProduction(log, "Error deserializing LiveMatchSocketSynchModel"));
        EXPECT_THAT(chunks, IsEmpty());
    }
    // A good chunk after the bad ones shows that a refused text leaves nothing behind that blocks
    // the next.
    interactor.OnTutorialChunkLoaded(FixtureText("records/live_match_chunk.json"));
    ASSERT_TRUE(PumpUntil([this] { return !chunks.empty(); }));
    // Waits on after the first arrival, so a chunk handed on twice would be noticed.
    PumpUntil([] { return false; }, 10);
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0]->CurrentMatchMinute, 10);
}

} // namespace
