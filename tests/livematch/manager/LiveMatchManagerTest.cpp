/*
 * Plays whole live matches through LiveMatchManagerNew with a scripted socket server, a fake game
 * server and a hand-driven clock, then checks what the user saw and what was written to the match.
 * Each test starts its peer first if it needs one, then builds the manager, puts a match in the
 * calendar and starts it. Chunks arrive over the socket and land in Data, the clock shows their
 * minutes, and event handlers write chunks, commentary lines and opened menus into the fixture's
 * fields. The expectations read those fields, so a test that plays several matches must clear them
 * or compare with an earlier count.
 */
#include "../LiveMatchTestFixture.h"

#include "competitions/calendar/CalendarModel.h"
#include "competitions/matches/MatchModel.h"
#include "core/assets/StreamingAssetsLoader.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/ScheduledEvents.h"
#include "core/text/LocalizationManager.h"
#include "livematch/animations/AnimationsManager.h"
#include "livematch/commentary/LiveCommentManager.h"
#include "livematch/manager/LiveMatchManagerNew.h"
#include "livematch/manager/LiveMatchStateChecker.h"
#include "livematch/records/LiveMatchSocketSynchModel.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "livematch/socket/LiveMatchSocket.h"
#include "livematch/store/Data.h"
#include "livematch/store/MinutesManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TaskPool.h"
#include "platform/json/EnumNames.h"
#include "platform/net/SocketIoClient.h"
#include "platform/storage/ReadOnlyAssetsFolder.h"
#include "server/livematch/LiveMatchHost.h"
#include "server/players/PlayerServerSynchronization.h"
#include "squad/utilities/PlayerNameUtils.h"
#include "support/SocketIoPeer.h"

#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <sstream>

using LiveMatchCore::Data;
using LiveMatchCore::FanfarriaType;
using LiveMatchCore::LiveMatchManagerNew;
using Position = PlayerModel::PlayerPosition;
using ::testing::ElementsAre;
using testsupport::FakeResponse;
using testsupport::SocketIoPeer;

namespace {

// Reads the file whole. A file that can't be opened yields an empty string, which then fails as a
// JSON parse error in SetUp rather than here.
std::string Fixture(const std::string& name)
{
    std::ifstream file(testsupport::FakeGameServer::DefaultFixtures() / name);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The scene's host, with the toasts written down.
class RecordingHost : public LiveMatchHost {
public:
    void ShowNotLocalizedToast(const std::string& text) override { toasts.push_back(text); }
    // Goes into the same list as the texts, as the word "generic", so one ElementsAre checks both
    // the kind and the number of toasts.
    void ShowGenericErrorToast() override { toasts.push_back("generic"); }
    std::vector<std::string> toasts;
};

// The live match manager of the scene with its socket, its host and the npm live server; the
// user's club "club-1" plays at home against "tutorial-rival", the side the fixture chunks name.
class LiveMatchManagerTest : public LiveMatchTestFixture {
protected:
    void SetUp() override
    {
        LiveMatchTestFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, false);
        LiveCommentManager::Forget();
        Core::localizationManager = std::make_shared<LocalizationManager>();
        std::ifstream in(platform::storage::ReadOnlyAssetsFolder() / "Languages" / "en.json");
        std::stringstream text;
        text << in.rdbuf();
        Core::localizationManager->LoadStrings(text.str());
        Core::GameData->LiveMatchState = std::make_shared<LiveMatchStateModel>();
        Core::GameData->LiveMatchState->State = LiveMatchState::LIVE;
        // One object serves as next opponent and, through CalendarMatch, as the away side of the
        // matches, so a shirt colour set on it in a test reaches both.
        rival = std::make_shared<TeamModel>();
        rival->Id = "tutorial-rival";
        Core::GameData->nextOpponentTeam = rival;
        Core::GameData->Team->CalendarMatches = std::make_shared<std::vector<std::shared_ptr<MatchModel>>>();
        // The answer of the user's own club.
        auto answer = nlohmann::json::parse(Fixture("match_after_match_update.json"));
        // The fixture's own team id is replaced so that the answer belongs to the club the tests
        // play as.
        answer["team"]["id"] = "club-1";
        server.Answer("manager_and_team_get", FakeResponse::Json(answer.dump()));
        Keep(Core::events->Subscribe(EventSystems::Callback<&LiveMatchManagerTest::OnChunk>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&LiveMatchManagerTest::OnMinute>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&LiveMatchManagerTest::OnLiveState>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&LiveMatchManagerTest::OnSubMenu>(this)));
    }

    void TearDown() override
    {
        // The tutorial match is static and would outlive the test that set it, so it is dropped
        // here before the next one runs.
        CalendarModel::tutorialMatch.reset();
        LiveCommentManager::Forget();
        LiveMatchTestFixture::TearDown();
    }

    void OnChunk(const EventSystems::DataReceived::LiveMatchDataReceived& e)
    {
        ASSERT_TRUE(e.synchData);
        // One entry per chunk, so the size of this list is the number of chunks received. Replay
        // and the PumpUntil conditions wait on it.
        chunkMinutes.push_back(e.synchData->CurrentMatchMinute);
    }

    // The commentary line and, at each chunk's first minute, the chunk analysis the pitch reads.
    void OnMinute(const EventSystems::LiveMatch::LiveMinute& e)
    {
        // The lookup throws for a minute that has no stored status, so a minute must be in
        // Data::events before it is announced. A minute announced twice keeps its later line.
        lines[e.Minute] = LiveCommentManager::GetLiveComment(Data::events.at(e.Minute));
        // Holds for the first minute of a chunk. With five minutes to a chunk these are 1, 6, 11
        // and so on up to 86, which makes the 18 analyses a full match expects.
        if (e.Minute % Data::singleChunkMinutesCount == 1) {
            analysed.push_back(LiveAnimations::AnimationsManager::GetCurrentChunkAnalysis().playingType);
        }
    }

    void OnLiveState(const EventSystems::DataReceived::LiveMatchStateUpdated&)
    {
        states.push_back(
            Core::GameData->LiveMatchState ? Core::GameData->LiveMatchState->State : LiveMatchState::ABOUT_TO_START);
    }

    void OnSubMenu(const EventSystems::SubMenuEnter& e) { subMenus.push_back(static_cast<int>(e.SubMenu)); }

    // Must run before MakeManager, which looks at the peer once, while it builds the socket. A
    // failed start ends this helper but not the calling test.
    void StartPeer()
    {
        auto started = SocketIoPeer::Start();
        ASSERT_TRUE(started.Ok()) << started.GetError().message;
        peer = std::move(*started);
    }

    // The scene's manager object; `dismissAtOnce` dismisses each celebration as it shows.
    LiveMatchManagerNew& MakeManager(bool dismissAtOnce = true)
    {
        auto object = platform::engine::GameObject::Create("Live Match Manager");
        auto& socket = object->AddComponent<LiveMatchSocket>();
        // Without a peer the socket component keeps what it was created with, which is how the
        // tests without a live server run.
        if (peer) {
            platform::net::SocketIoClient::Options options;
            options.url = peer->Url();
            // A dropped connection has to stay dropped, or the "drop" case could recover instead
            // of ending in its toast.
            options.reconnect = false;
            options.handshakeTimeout = std::chrono::seconds(10);
            socket.socket = std::make_unique<platform::net::SocketIoClient>(options);
        }
        auto& manager = object->AddComponent<LiveMatchManagerNew>();
        manager.liveMatchSocket = &socket;
        host = std::make_shared<RecordingHost>();
        host->showFanfarriaPopup = [this, dismissAtOnce](FanfarriaType type, std::function<void()> dismissed) {
            celebrations.push_back(type);
            if (dismissAtOnce) {
                dismissed();
            } else {
                // Kept for the test to call later, so that it can act while the celebration is
                // still open.
                pendingDismiss = std::move(dismissed);
            }
        };
        manager.host = host;
        // The frame has no length and comes last: the socket, its client and the host are all in
        // place before the components get their first frame, and no match time passes.
        app.RunFrame(0);
        return manager;
    }

    std::shared_ptr<MatchModel> CalendarMatch(const std::string& id)
    {
        auto match = std::make_shared<MatchModel>();
        match->Id = id;
        match->CompetitionType = CompetitionType::LEAGUE;
        match->Schedule = DateTime(std::chrono::local_days{std::chrono::year{2030} / 1 / 1});
        // The match's own copy of the club, as an answer brings it: the club record holds the match.
        match->LocalTeam.Info = std::make_shared<TeamModel>();
        match->LocalTeam.Info->Id = Core::GameData->Team->Id;
        match->AwayTeam.Info = rival;
        // A score that no scripted result uses. A test can thus tell a score that was left alone
        // (still 7) from one that the end of the match wrote, such as 2 to 1.
        match->LocalTeam.Score = 7;
        // Being in the calendar is what lets StartMatch(nullptr) find the match. Matches from
        // earlier rounds of a looping test stay in the list, so those tests pass theirs
        // explicitly.
        Core::GameData->Team->CalendarMatches->push_back(match);
        return match;
    }

    // One minute of the clock per second; stops once the manager no longer runs a match. With
    // `paced`, the server sends its next chunk when the clock has shown every minute it holds.
    void Replay(LiveMatchManagerNew& manager, int limit = 120, LiveMatchSocket* paced = nullptr)
    {
        // The limit keeps a clock that has stalled from hanging the run. Reaching it is no failure
        // in itself; the expectations after the call have to notice the unfinished match.
        for (int second = 0; second < limit && manager.GetState() == LiveMatchManagerNew::State::RUNNING; ++second) {
            // With minutes 1 to 5 stored, this turns true when currentMinute reaches 6. After the
            // 18th chunk nothing more is asked for, and a closed connection is left alone so that
            // the clock can go on by itself.
            if (paced && Data::currentMinute > Data::NewestMinute() && chunkMinutes.size() < 18
                && paced->socket->IsConnected()) {
                // Counted before the request goes out, so a chunk that arrives quickly still
                // registers as new.
                const auto before = chunkMinutes.size();
                paced->socket->Emit("send-next", "{}");
                ASSERT_TRUE(PumpUntil([&] { return chunkMinutes.size() > before; }));
            }
            Wait(1.0);
        }
    }

    void Wait(double duration)
    {
        app.Advance(duration);
        seconds += duration;
    }

    // Both ends are included: Range(1, 90) holds 90 minutes. If `from` is above `to`, the list is
    // empty.
    static std::vector<int> Range(int from, int to)
    {
        std::vector<int> minutes;
        for (int m = from; m <= to; ++m) minutes.push_back(m);
        return minutes;
    }

    // Counts over every request the server has recorded, with no reset. A test with several
    // matches takes the number beforehand and checks by how much it grew.
    int AfterMatchRequests() const
    {
        int count = 0;
        for (const auto& request : server.Requests()) {
            count += request.Param("req") == "manager_and_team_get" ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<TeamModel> rival;
    std::unique_ptr<SocketIoPeer> peer;
    std::shared_ptr<RecordingHost> host;
    std::vector<int> chunkMinutes;
    // Keyed by minute rather than appended, so a test can ask for the line of a given minute.
    std::map<int, std::string> lines;
    std::vector<LiveAnimations::PlayingType> analysed;
    std::vector<LiveMatchState> states;
    std::vector<int> subMenus;
    std::vector<FanfarriaType> celebrations;
    // Filled only when MakeManager was told not to dismiss at once and a celebration has shown.
    // Calling it before that throws, since it is empty.
    std::function<void()> pendingDismiss;
    double seconds = 0;
};

// Covers the normal course: start from the calendar, reopen midway, play all 90 minutes with a
// server that sends on request, then check the result, the highlights, the celebration and the
// single club update.
TEST_F(LiveMatchManagerTest, AMatchPlayedToTheEndByTheServerEndsInTheCalendarWithOneUpdate)
{
    StartPeer();
    auto& manager = MakeManager();
    LiveMatchSocket* socket = manager.liveMatchSocket.Get();
    auto match = CalendarMatch("paced");
    // Both colours are set before StartMatch because the commentary's colour strings are checked
    // directly after it.
    Core::GameData->Team->LocalJerseyPrimaryColor = CustomizationColor::RED;
    rival->LocalJerseyPrimaryColor = CustomizationColor::YELLOW;
    manager.StartMatch(nullptr);
    EXPECT_EQ(Data::currentMatch, match);
    EXPECT_THAT(subMenus, ElementsAre(4));
    // The commentary names each side in its shirt of this match: the club's own, as it is now.
    EXPECT_EQ(LiveCommentManager::localColorString, "<color=#D32F2F>{0}</color>");
    EXPECT_EQ(LiveCommentManager::awayColorString, "<color=#F2D22E>{0}</color>");
    // The first chunk comes without being asked for; the later ones wait for the "send-next" that
    // Replay emits.
    ASSERT_TRUE(PumpUntil([&] { return chunkMinutes.size() == 1; }));
    Wait(0.5);

    // Opening it again only shows the screen: the clock keeps its minute.
    Replay(manager, 12, socket);
    const int minute = Data::currentMinute;
    // Above 10 the clock is past two full chunks of five minutes, so a restart from the beginning
    // could not be mistaken for the kept minute.
    EXPECT_GT(minute, 10);
    manager.StartMatch(match);
    EXPECT_EQ(Data::currentMinute, minute);
    EXPECT_THAT(subMenus, ElementsAre(4, 4));

    Replay(manager, 120, socket);
    // 18 chunks of five minutes make the 90 minutes checked next.
    EXPECT_EQ(chunkMinutes.size(), 18u);
    EXPECT_EQ(ShownMinutes(), Range(1, 90));
    for (int m = 1; m <= 90; ++m) {
        // Indexing the map adds an empty string for a minute that had no line, so a gap fails with
        // its minute number instead of throwing.
        EXPECT_FALSE(lines[m].empty()) << m;
    }
    EXPECT_EQ(analysed.size(), 18u);

    // The result of minute 90 (2 to 1 for the home side, the user) in the calendar's own match.
    EXPECT_TRUE(match->FinishedInLiveMatchMode);
    // The 7 that CalendarMatch put in has been replaced by the goals of the last minute.
    EXPECT_EQ(match->LocalTeam.Score, 2);
    EXPECT_EQ(match->AwayTeam.Score, 1);
    ASSERT_TRUE(match->LocalTeam.TeamNamedStats);
    EXPECT_EQ(match->LocalTeam.TeamNamedStats->Goals, 2);
    ASSERT_TRUE(match->Highlights);
    // The expected minutes come from the stored events themselves, so the test does not depend on
    // which events the script contains.
    std::vector<int> expected;
    for (const auto& [m, status] : Data::events) {
        if (status.Event.IsHighlightEvent()) expected.push_back(m);
    }
    std::vector<int> highlighted;
    for (const auto& h : *match->Highlights) highlighted.push_back(h.Minute);
    EXPECT_EQ(highlighted, expected);
    // Two empty lists would also have compared equal, so the match must have had at least one
    // highlight.
    EXPECT_FALSE(highlighted.empty());

    // The end through the MATCH_ENDED minute celebrates after 1.5 s; its dismissal detaches.
    EXPECT_TRUE(celebrations.empty());
    Wait(LiveMatchManagerNew::CELEBRATION_DELAY);
    EXPECT_THAT(celebrations, ElementsAre(FanfarriaType::MATCH_WON));
    EXPECT_EQ(manager.GetState(), LiveMatchManagerNew::State::IDLE);
    EXPECT_EQ(Core::GameData->LiveMatchState->State, LiveMatchState::NO_LIVE);
    EXPECT_EQ(Data::currentMatch, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return AfterMatchRequests() > 0; }));
    // Waiting for the first request and then five seconds more gives a second update or
    // celebration time to turn up before the counts are checked.
    Wait(5);
    EXPECT_EQ(AfterMatchRequests(), 1);
    EXPECT_THAT(celebrations, ElementsAre(FanfarriaType::MATCH_WON));
}

// Runs each fault against one peer. The case's id becomes the match id, the one thing that differs
// in what the manager is given, and so selects the script. Cases with a toast must leave the match
// unfinished, without celebration or club update; the case without one must finish it.
TEST_F(LiveMatchManagerTest, FaultsOfTheServerStopTheMatchWithItsToast)
{
    const struct {
        const char* id;
        // True when the server's message alone stops the manager, so the test can wait for that
        // without moving the clock. Otherwise the clock must first run into the missing minutes.
        bool endsAtOnce;
        const char* toast;
    } cases[] = {
        // A chunk never comes: the clock's bounded wait, then the generic error.
        {"one-chunk", false, "generic"},
        // The connection drops after the first chunk.
        {"drop", false, "generic"},
        // "match-error" with a code meant for the user: the server's text unchanged.
        {"error-2", true, "Server text for code 2"},
        // "match-finished" at minute 45: the named winner at once, the score kept as it was.
        {"finish-early", true, nullptr},
    };
    StartPeer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        LiveConfiguration::Values values;
        // A small number of retries, so that the wait for a chunk that doesn't come runs out
        // within the 40 seconds Replay is given below.
        values.maxMinuteRetries = 3;
        UseLiveValues(values);
        Core::GameData->LiveMatchState->State = LiveMatchState::LIVE;
        celebrations.clear();
        // Has to be empty before the match starts: entries from the previous round would satisfy
        // the wait for the first chunk at once. The toasts need no clearing, as MakeManager
        // creates a new host.
        chunkMinutes.clear();
        shown.clear();
        const int updatesBefore = AfterMatchRequests();
        auto& manager = MakeManager();
        auto match = CalendarMatch(c.id);
        manager.StartMatch(match);
        if (c.endsAtOnce) {
            ASSERT_TRUE(PumpUntil([&] { return manager.GetState() != LiveMatchManagerNew::State::RUNNING; }));
        } else {
            ASSERT_TRUE(PumpUntil([&] { return !chunkMinutes.empty(); }));
        }
        // Returns at once for the cases that have already stopped, since the loop requires a
        // running match.
        Replay(manager, 40);
        if (c.toast) {
            EXPECT_THAT(host->toasts, ElementsAre(c.toast));
        } else {
            EXPECT_TRUE(host->toasts.empty());
        }
        EXPECT_EQ(manager.GetState(), LiveMatchManagerNew::State::IDLE);
        EXPECT_EQ(Data::currentMatch, nullptr);
        const bool celebrates = c.toast == nullptr;
        EXPECT_EQ(match->FinishedInLiveMatchMode, celebrates);
        if (celebrates) {
            EXPECT_THAT(celebrations, ElementsAre(FanfarriaType::MATCH_LOSE));
            // An early finish names a winner but brings no final score, so the 7 stays. The win
            // goes to the rival, hence MATCH_LOSE whatever the score says.
            EXPECT_EQ(match->LocalTeam.Score, 7);
            ASSERT_TRUE(match->Highlights);
            for (const auto& h : *match->Highlights) EXPECT_LE(h.Minute, 45);
            EXPECT_TRUE(PumpUntil([&] { return AfterMatchRequests() == updatesBefore + 1; }));
        } else {
            EXPECT_TRUE(celebrations.empty());
            EXPECT_EQ(AfterMatchRequests(), updatesBefore);
        }
        // Nothing more is shown once it stopped.
        const auto seen = shown.size();
        Wait(10);
        EXPECT_EQ(shown.size(), seen);
        // The old manager is removed, and a frame run, before the next round creates its own; both
        // would otherwise respond to the same events.
        platform::engine::Object::Destroy(manager.GetGameObject());
        app.RunFrame(0);
    }
}

// The live window ends while the clock is still showing minutes. The club update goes out at that
// moment, the replay must still reach minute 90, and the later end must add neither a second
// update nor a second celebration.
TEST_F(LiveMatchManagerTest, TheWindowClosingWhileReplayingAgreesOnOneUpdateAndOneCelebration)
{
    StartPeer();
    // The celebration stays open here, so that the late EndMatch arrives before its dismissal.
    auto& manager = MakeManager(false);
    LiveMatchSocket* socket = manager.liveMatchSocket.Get();
    auto match = CalendarMatch("paced");
    manager.StartMatch(match);
    ASSERT_TRUE(PumpUntil([&] { return chunkMinutes.size() == 1; }));
    Wait(0.5);
    // The server is done; the clock still replays its last chunk.
    for (int second = 0; second < 120 && chunkMinutes.size() < 18; ++second) {
        // One second at a time, so the loop stops soon after the 18th chunk is in. That chunk is
        // requested when the clock goes past minute 85, which leaves its last minutes still to be
        // shown.
        Replay(manager, 1, socket);
    }
    ASSERT_EQ(chunkMinutes.size(), 18u);
    // If the clock had already reached 90, closing the window would no longer interrupt a replay
    // and the rest would prove nothing.
    ASSERT_LT(Data::currentMinute, 90);
    // The trigger closes the window: NO_LIVE and its after-match update.
    Core::events->Trigger(EventSystems::Scheduled::LiveMatchTimeExpired{});
    EXPECT_TRUE(PumpUntil([&] { return AfterMatchRequests() == 1; }));
    EXPECT_EQ(manager.GetState(), LiveMatchManagerNew::State::RUNNING);
    // No socket is passed, because every minute is already stored and the clock needs nothing more
    // from the server.
    Replay(manager);
    EXPECT_EQ(ShownMinutes(), Range(1, 90));
    EXPECT_TRUE(match->FinishedInLiveMatchMode);
    Wait(LiveMatchManagerNew::CELEBRATION_DELAY);
    // Fatal on purpose: pendingDismiss is set by this celebration, and the call below would throw
    // without it.
    ASSERT_THAT(celebrations, ElementsAre(FanfarriaType::MATCH_WON));
    // A late "match-finished" or the screen's own end change nothing.
    manager.EndMatch("tutorial-rival");
    pendingDismiss();
    Wait(5);
    EXPECT_EQ(AfterMatchRequests(), 1);
    EXPECT_THAT(celebrations, ElementsAre(FanfarriaType::MATCH_WON));
    EXPECT_EQ(Core::GameData->LiveMatchState->State, LiveMatchState::NO_LIVE);
}

// A named winner decides the celebration whatever the goals: "club-1" wins at 0-0 and
// "tutorial-rival" at 5-0. Without one the goals decide, seen from the user's side: 1-3 is a win
// when the user is away and a defeat at home.
TEST_F(LiveMatchManagerTest, TheCelebrationFollowsTheWinner)
{
    const struct {
        const char* winner;
        bool userAway;
        int home;
        int away;
        FanfarriaType expected;
    } cases[] = {
        {"", false, 2, 2, FanfarriaType::MATCH_DRAW},
        {"", true, 1, 3, FanfarriaType::MATCH_WON},
        {"", false, 1, 3, FanfarriaType::MATCH_LOSE},
        {"club-1", false, 0, 0, FanfarriaType::MATCH_WON},
        {"tutorial-rival", false, 5, 0, FanfarriaType::MATCH_LOSE},
    };
    auto& manager = MakeManager();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.winner << " " << c.home << "-" << c.away);
        celebrations.clear();
        auto match = CalendarMatch(std::string("m-") + c.winner + std::to_string(c.home) + std::to_string(c.away));
        // Just the clubs change places; the goals still belong to home and away. At 1-3 the user
        // is then the side with three.
        if (c.userAway) std::swap(match->LocalTeam.Info, match->AwayTeam.Info);
        manager.StartMatch(match);
        auto last = Minute(90, MatchEvent::MATCH_ENDED);
        last.TeamsStats.homeTeamStats.Goals = c.home;
        last.TeamsStats.awayTeamStats.Goals = c.away;
        // This one stored minute takes the place of a whole replay. It goes in after StartMatch
        // and before EndMatch, which takes the goals from it.
        manager.minutesManager->StoreMinutes({last});
        // A named winner celebrates at once, the end through minute 90 after 1.5 s.
        const std::size_t atOnce = std::string(c.winner).empty() ? 0 : 1;
        manager.EndMatch(c.winner);
        EXPECT_EQ(celebrations.size(), atOnce);
        // The checks at one and two seconds lie on either side of the 1.5 second delay: a delayed
        // celebration must be absent at the first and present at the second, and one shown at once
        // must not be repeated.
        Wait(1.0);
        EXPECT_EQ(celebrations.size(), atOnce);
        Wait(1.0);
        ASSERT_THAT(celebrations, ElementsAre(c.expected));
        // The stored last minute supplies the score for a named winner too, even where it
        // contradicts the winner, as with 5-0 for the losing side.
        EXPECT_EQ(match->LocalTeam.Score, c.home);
        EXPECT_EQ(match->AwayTeam.Score, c.away);
    }
}

// Calls BuildFromLiveEvent directly, with no manager running, so the current match and the player
// cache are set up by hand. The player is added before the cache is prepared.
TEST_F(LiveMatchManagerTest, AHighlightNamesItsPlayersWithoutColourAndKeepsTheMinutesStatistics)
{
    Data::currentMatch = CalendarMatch("m");
    AddPlayer("p-9", Position::ST)->Name = "Reyes, Luca";
    LiveCommentManager::PrepareCachedPlayers(rival);
    // The expected name comes from the same helper the game uses, so the test checks that the name
    // carries no colour markup and does not fix the short form itself.
    const std::string reyes = PlayerNameUtils::GetPlayerNameShort("Reyes, Luca");
    const struct {
        const char* team;
        const char* primary;
        const char* secondary;
        MatchEventModel::LocalOrAway side;
        // A primary player who is unknown or not given becomes "*", while a secondary player who
        // is not given stays blank. The second case shows that the two are looked up
        // independently: "nobody" gives "*", yet p-9 is still named.
        std::string main;
        std::string second;
    } cases[] = {
        {"club-1", "p-9", "", MatchEventModel::LocalOrAway::HOME, reyes, ""},
        {"tutorial-rival", "nobody", "p-9", MatchEventModel::LocalOrAway::AWAY, "*", reyes},
        {"club-1", "", "", MatchEventModel::LocalOrAway::HOME, "*", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.primary);
        auto status = Minute(30, MatchEvent::GOAL_SUCCESS);
        status.Event.InvolvedTeamId = c.team;
        status.Event.InvolvedPrimaryPlayerId = c.primary;
        status.Event.InvolvedSecondaryPlayerId = c.secondary;
        // Different goals for each side, so statistics copied to the wrong team would show.
        status.TeamsStats.homeTeamStats.Goals = 1;
        status.TeamsStats.awayTeamStats.Goals = 4;
        const auto highlight = MatchEventModel::BuildFromLiveEvent(status);
        EXPECT_EQ(highlight.Minute, 30);
        EXPECT_EQ(highlight.EventType, MatchEvent::GOAL_SUCCESS);
        EXPECT_EQ(highlight.LocalOrAwayTeam, c.side);
        EXPECT_EQ(highlight.MainString, c.main);
        EXPECT_EQ(highlight.SecondaryString, c.second);
        ASSERT_TRUE(highlight.NamedStatsLocal && highlight.NamedStatsAway);
        EXPECT_EQ(highlight.NamedStatsLocal->Goals, 1);
        EXPECT_EQ(highlight.NamedStatsAway->Goals, 4);
    }
}

// SetUp leaves the calendar empty, so a null match has nothing to fall back on: the manager must
// stay idle and open no screen.
TEST_F(LiveMatchManagerTest, WithoutANextMatchNothingOpens)
{
    auto& manager = MakeManager();
    manager.StartMatch(nullptr);
    EXPECT_TRUE(subMenus.empty());
    EXPECT_EQ(manager.GetState(), LiveMatchManagerNew::State::IDLE);
}

// The scripted tutorial match from the shipped chunk files, with no live server: the user's own
// players stand in the commentary for the placeholder names.
TEST_F(LiveMatchManagerTest, TheTutorialMatchRunsOfflineToItsCelebration)
{
    TutorialRunning();
    Core::GameData->LiveMatchState->State = LiveMatchState::LIVE;
    platform::engine::GameObject::Create("Assets")->AddComponent<StreamingAssetsLoader>();
    // The squad of the tutorial's own download, as the tutorial plays with it.
    std::ifstream initialFile(platform::storage::ReadOnlyAssetsFolder() / "Tutorial Initial" / "initial.json");
    const auto initial = nlohmann::json::parse(initialFile);
    // Has to come before CalendarMatch, which copies the club's id into the home side of the
    // match.
    Core::GameData->Team->Id = initial.at("team").at("id").get<std::string>();
    std::vector<std::string> surnames;
    for (const auto& entry : initial.at("team").at("players")) {
        const auto position
            = PlayerModel::PlayerPositionNames().FromName(entry.at("current_position").get<std::string>());
        // An unknown position name gives no value, so the test stops here before the next lines
        // dereference it.
        ASSERT_TRUE(position);
        const auto name = entry.at("name").get<std::string>();
        AddPlayer(entry.at("id").get<std::string>(), *position)->Name = name;
        // Names are stored surname first: "Reyes, Luca" gives "Reyes". A name without a comma is
        // kept whole.
        surnames.push_back(name.substr(0, name.find(',')));
    }
    auto tutorialMatch = CalendarMatch("tutorial");
    CalendarModel::tutorialMatch = tutorialMatch;
    auto& manager = MakeManager();
    manager.OpenTutorialMatch();
    EXPECT_EQ(Data::currentMatch, tutorialMatch);
    EXPECT_THAT(subMenus, ElementsAre(4));
    // Opening the tutorial match only shows its screen. A second passes with no minute shown,
    // because the clock waits for StartTutorialMatch.
    Wait(1);
    EXPECT_TRUE(shown.empty());
    manager.StartTutorialMatch();
    for (int i = 0; i < 400 && manager.GetState() == LiveMatchManagerNew::State::RUNNING; ++i) {
        // Background work is finished and a frame without length is run before each minute passes,
        // so chunk loading keeps up with the clock however slow the disk is. The limit of 400
        // leaves ample room for 90 minutes.
        app.GetTaskPool().WaitIdle();
        app.RunFrame(0);
        Wait(Data::singleMinuteSecondsDuration);
    }
    EXPECT_EQ(ShownMinutes(), Range(1, 90));
    bool namesAPlayer = false;
    for (const auto& [m, line] : lines) {
        // A brace or "local_player" left in a line means a placeholder was not replaced.
        EXPECT_EQ(line.find("{"), std::string::npos) << m << ": " << line;
        EXPECT_EQ(line.find("local_player"), std::string::npos) << m << ": " << line;
        for (const auto& surname : surnames) {
            // One surname in one line is enough, since not every comment has to name a player.
            namesAPlayer = namesAPlayer || line.find(surname) != std::string::npos;
        }
    }
    EXPECT_TRUE(namesAPlayer);
    Wait(LiveMatchManagerNew::CELEBRATION_DELAY);
    EXPECT_THAT(celebrations, ElementsAre(FanfarriaType::MATCH_WON));
    // The tutorial's end celebrates like any other but asks the server for no club update.
    EXPECT_EQ(AfterMatchRequests(), 0);
    EXPECT_EQ(manager.GetState(), LiveMatchManagerNew::State::IDLE);
}

// Shows three checkers in turn the states no live match, about to start and live, with one line-up
// edit waiting from the beginning. Each callback notes whether the edit was being sent at that
// moment.
TEST_F(LiveMatchManagerTest, TheStateCheckerSendsPendingLineUpEditsBeforeItAnnouncesTheLiveMatch)
{
    server.Answer("player_update", FakeResponse::Json("{}"));
    auto& sync = platform::engine::GameObject::Create("Sync")->AddComponent<PlayerServerSynchronization>();
    app.RunFrame(0);
    Core::GameData->LiveMatchState->State = LiveMatchState::NO_LIVE;
    sync.AddPlayerToCollectionToBeSynchronized(AddPlayer("p-1", Position::MC));
    ASSERT_EQ(sync.PendingCount(), 1u);
    auto updates = [&] {
        int count = 0;
        for (const auto& request : server.Requests()) count += request.Param("req") == "player_update" ? 1 : 0;
        return count;
    };
    std::vector<std::string> ran;
    for (const auto state : {LiveMatchState::NO_LIVE, LiveMatchState::ABOUT_TO_START, LiveMatchState::LIVE}) {
        Core::GameData->LiveMatchState->State = state;
        auto& checker = platform::engine::GameObject::Create("Checker")->AddComponent<LiveMatchStateChecker>();
        // The flag prints as 1 or 0. "live, 1" means the batch was already under way when the
        // callback ran; "live, 0" means there was nothing left to send.
        checker.onLiveMatch.push_back([&] { ran.push_back("live, " + std::to_string(sync.IsSynchronizing())); });
        checker.onNoLiveMatch.push_back([&] { ran.push_back("no live"); });
        checker.CheckLiveMatchStatus();
        app.GetTaskPool().WaitIdle();
        // Lets the batch finish before the next state is tried, so the third checker starts with
        // no synchronization running. Had the first checker sent the edit, the second would report
        // 0 as well.
        EXPECT_TRUE(PumpUntil([&] { return !sync.IsSynchronizing(); }));
    }
    // The batch went out once, before the first announcement of the live match.
    EXPECT_THAT(ran, ElementsAre("no live", "live, 1", "live, 0"));
    EXPECT_EQ(updates(), 1);
}

} // namespace
