/*
 * Tests the live match socket against a separate Socket.IO server, where the id of the joined
 * match selects what the server sends. Chunks are read by workers and raised as events on a frame;
 * OnChunk notes their minutes and marks the manager as finished at the end. Errors and early
 * finishes reach the recording manager instead. Nothing moves unless frames are run, so the tests
 * pump until a condition holds, and use an echo round trip before claiming that something did not
 * happen.
 */
#include "livematch/socket/LiveMatchSocket.h"

#include "competitions/matches/MatchModel.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "livematch/records/LiveMatchSocketSynchModel.h"
#include "livematch/socket/ILiveMatchManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LifeToken.h"
#include "platform/engine/TaskPool.h"
#include "platform/net/SocketIoClient.h"
#include "support/CoreFixture.h"
#include "support/FramePump.h"
#include "support/SocketIoPeer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using EventSystems::DataReceived::LiveMatchDataReceived;
using platform::net::SocketIoClient;
using testsupport::SocketIoPeer;

// Stands in for the live match manager: files the minutes it is told of and records the calls.
class RecordingManager : public LiveMatchCore::ILiveMatchManager {
public:
    bool IsFinishedEventReceived() const override { return finished; }
    void StopMatchOnError(const std::string& errorMessage) override { stops.push_back(errorMessage); }
    void EndMatch(const std::string& winnerId) override { ends.push_back(winnerId); }

    // Set by OnChunk at the final event, or by a test beforehand. The socket asks for it before
    // joining and when a finished message arrives.
    bool finished = false;
    std::vector<std::string> stops;
    std::vector<std::string> ends;
};

class LiveMatchSocketTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        auto started = SocketIoPeer::Start();
        // A missing peer fails loudly: scripts/setup installs Node.js and the npm server.
        ASSERT_TRUE(started.Ok()) << started.GetError().message;
        peer = std::move(*started);
        Keep(Core::events->Subscribe(EventSystems::Callback<&LiveMatchSocketTest::OnChunk>(this)));
    }

    void OnChunk(const LiveMatchDataReceived& received)
    {
        ASSERT_TRUE(received.synchData);
        minutes.push_back(received.synchData->CurrentMatchMinute);
        for (const auto& minute : received.synchData->Events) {
            // Both conditions are needed: a chunk that reaches minute 90 without the MATCH_ENDED
            // event does not mark the match as finished.
            if (minute.Minute == 90 && minute.Event.EventType == MatchEvent::MATCH_ENDED) {
                manager.finished = true;
            }
        }
    }

    // The game object holds the component, so the returned reference is good only until a test
    // destroys that object.
    LiveMatchSocket& MakeSocket()
    {
        SocketIoClient::Options options;
        options.url = peer->Url();
        // The client must not reconnect by itself, or a second join could not be put down to
        // LiveMatchSocket's own flag.
        options.reconnect = false;
        options.handshakeTimeout = std::chrono::seconds(10);
        auto& component = platform::engine::GameObject::Create("Live Match Manager")->AddComponent<LiveMatchSocket>();
        component.socket = std::make_unique<SocketIoClient>(options);
        component.socket->On("echo", [this](const std::string&) { ++echoes; });
        component.SetManager(&manager, managerLife);
        // Started, so that its handlers are in place before anything arrives.
        app.RunFrame(0);
        return component;
    }

    // The id matters most here: it picks the server's behaviour, such as "full", "drop" or
    // "malformed".
    static std::shared_ptr<MatchModel> Match(const std::string& id)
    {
        auto match = std::make_shared<MatchModel>();
        match->Id = id;
        match->CompetitionType = CompetitionType::LEAGUE;
        return match;
    }

    bool PumpUntil(const std::function<bool()>& done) { return testsupport::PumpFramesUntil(app, done); }

    // Neither connected nor on the way to or from it.
    static bool Closed(const LiveMatchSocket& socket)
    {
        return !socket.socket->IsConnected() && !socket.socket->IsConnecting() && !socket.socket->IsClosing();
    }

    // The chunks read so far have been raised.
    void Settle()
    {
        // The order counts: a frame run while a worker is still reading would miss that worker's
        // chunk.
        app.GetTaskPool().WaitIdle();
        app.RunFrame(0);
    }

    // Everything the server sent before the echo has been handled once it comes back; the
    // workers that read the messages are done with them too.
    bool RoundTrip(LiveMatchSocket& socket)
    {
        // Compares with the count from before rather than testing for any echo, so an earlier
        // round trip cannot satisfy a later one.
        const int before = echoes;
        socket.socket->Emit("echo", "{}");
        const bool back = PumpUntil([&] { return echoes > before; });
        Settle();
        return back;
    }

    platform::engine::Application app;
    std::unique_ptr<SocketIoPeer> peer;
    RecordingManager manager;
    platform::engine::LifeToken managerLife;
    std::vector<int> minutes;
    int echoes = 0;
};

TEST_F(LiveMatchSocketTest, JoinsOnOpenAndRaisesEveryChunkToMinute90)
{
    LiveMatchSocket& socket = MakeSocket();
    socket.ConnectSocket(Match("full"));
    // The chunks are five minutes apart, so 90 / 5 = 18 of them reach the end.
    ASSERT_TRUE(PumpUntil([&] { return minutes.size() == 18; }));
    // In the order they came, though the workers may finish them in another.
    std::vector<int> inOrder;
    for (int minute = 5; minute <= 90; minute += 5) inOrder.push_back(minute);
    EXPECT_EQ(minutes, inOrder);
    EXPECT_TRUE(manager.finished);
    EXPECT_TRUE(socket.socket->IsConnected());

    // Connected: another match is not taken up and nothing new is joined.
    socket.ConnectSocket(Match("error-2"));
    ASSERT_TRUE(RoundTrip(socket));
    EXPECT_EQ(socket.matchToVisualize->Id, "full");
    // Joining "error-2" would have made the server send an error and left an entry here, so an
    // empty list shows that the second call joined nothing.
    EXPECT_TRUE(manager.stops.empty());

    socket.CloseSocket();
    // Closing takes time: the socket is in its closing state right after the call and is closed
    // only after more frames.
    EXPECT_TRUE(socket.socket->IsClosing());
    ASSERT_TRUE(PumpUntil([&] { return Closed(socket); }));
    EXPECT_FALSE(socket.socket->IsConnected());
}

TEST_F(LiveMatchSocketTest, MatchErrorsPassTheServersTextOnlyForCodesMeantForTheUser)
{
    // Code 2 is one whose text is meant for the user. For 4 and 99 the manager is still told to
    // stop, but with an empty text.
    const struct {
        const char* id;
        std::string text;
    } cases[] = {
        {"error-2", "Server text for code 2"},
        {"error-4", ""},
        {"error-99", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The manager is shared by all cases, so an entry left from the last one would end the
        // wait below at once.
        manager.stops.clear();
        LiveMatchSocket& socket = MakeSocket();
        socket.ConnectSocket(Match(c.id));
        ASSERT_TRUE(PumpUntil([&] { return !manager.stops.empty(); }));
        EXPECT_EQ(manager.stops, std::vector<std::string>{c.text});
        // Removes this case's socket before the next one is made, so that two of them never report
        // to the same manager.
        platform::engine::Object::Destroy(socket.GetGameObject());
        app.RunFrame(0);
    }
}

TEST_F(LiveMatchSocketTest, MatchFinishedBeforeTheEndEndsTheMatchAndCloses)
{
    LiveMatchSocket& socket = MakeSocket();
    socket.ConnectSocket(Match("finish-early"));
    ASSERT_TRUE(PumpUntil([&] { return Closed(socket); }));
    // The connection can be closed while workers still hold chunks, so the count of minutes is
    // final only after this.
    Settle();
    EXPECT_EQ(manager.ends, std::vector<std::string>{"tutorial-rival"});
    EXPECT_EQ(minutes.size(), 9u);
    EXPECT_FALSE(socket.socket->IsConnected());
}

TEST_F(LiveMatchSocketTest, MatchFinishedAfterTheStoredEndChangesNothing)
{
    LiveMatchSocket& socket = MakeSocket();
    socket.ConnectSocket(Match("full"));
    ASSERT_TRUE(PumpUntil([&] { return manager.finished; }));
    // Asks the server to send its finished message now. The payload is a JSON string, so the inner
    // quotes belong to it.
    socket.socket->Emit("send-finished", R"("tutorial-team")");
    ASSERT_TRUE(RoundTrip(socket));
    EXPECT_TRUE(manager.ends.empty());
    // With the end already stored, the late message neither ends the match again nor closes the
    // connection, unlike in the early finish above.
    EXPECT_TRUE(socket.socket->IsConnected());
}

TEST_F(LiveMatchSocketTest, AnUnreadableFinishedMessageClosesWithoutEndingTheMatch)
{
    LiveMatchSocket& socket = MakeSocket();
    socket.ConnectSocket(Match("finish-bad"));
    ASSERT_TRUE(PumpUntil([&] { return Closed(socket); }));
    // The connection closes as it does after a readable message, but with no winner to pass on,
    // EndMatch must not be called.
    EXPECT_TRUE(manager.ends.empty());
}

TEST_F(LiveMatchSocketTest, MatchFinishClosesTheConnection)
{
    LiveMatchSocket& socket = MakeSocket();
    socket.ConnectSocket(Match("finish-notice"));
    ASSERT_TRUE(PumpUntil([&] { return Closed(socket); }));
    Settle();
    EXPECT_EQ(minutes, std::vector<int>{5});
    // This notice only closes the connection. It names no winner to the manager, and the chunk
    // that came before it is still raised.
    EXPECT_TRUE(manager.ends.empty());
}

TEST_F(LiveMatchSocketTest, NoJoinOnceTheEndIsStored)
{
    manager.finished = true;
    LiveMatchSocket& socket = MakeSocket();
    socket.ConnectSocket(Match("full"));
    ASSERT_TRUE(PumpUntil([&] { return socket.socket->IsConnected(); }));
    // The connection itself is made, so only the round trip can show that no chunk is on its way
    // and that the match was not joined.
    ASSERT_TRUE(RoundTrip(socket));
    EXPECT_TRUE(minutes.empty());
}

TEST_F(LiveMatchSocketTest, ADroppedConnectionIsJoinedAgainOnlyWithTheReconnectFlag)
{
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag ? "with the flag" : "without the flag");
        minutes.clear();
        LiveMatchSocket& socket = MakeSocket();
        socket.reconnectAfterDisconnection = flag;
        socket.ConnectSocket(Match("drop"));
        // The rejoined match drops again, and the flag is spent by then.
        ASSERT_TRUE(PumpUntil([&] { return minutes.size() == (flag ? 2u : 1u) && Closed(socket); }));
        Settle();
        // The parentheses mean count and value: {5} without the flag, {5, 5} with it, as each join
        // brings the chunk of minute 5 once.
        EXPECT_EQ(minutes, std::vector<int>(flag ? 2 : 1, 5));
        // The flag allows a single rejoin and is cleared by it; otherwise a match that keeps
        // dropping would be joined without end.
        EXPECT_FALSE(socket.reconnectAfterDisconnection);
        EXPECT_FALSE(socket.socket->IsConnected());
        platform::engine::Object::Destroy(socket.GetGameObject());
        app.RunFrame(0);
    }
}

TEST_F(LiveMatchSocketTest, HostileChunksAreDroppedAndTheConnectionStays)
{
    LiveMatchSocket& socket = MakeSocket();
    socket.ConnectSocket(Match("malformed"));
    ASSERT_TRUE(PumpUntil([&] { return !minutes.empty(); }));
    // The good chunk may arrive before some of the bad ones, so the round trip makes sure that all
    // of them have been handled before the minutes are compared.
    ASSERT_TRUE(RoundTrip(socket));
    // Broken, over the size limit, too deep and wrong-typed: only the good chunk comes through.
    EXPECT_EQ(minutes, std::vector<int>{5});
    EXPECT_TRUE(socket.socket->IsConnected());
}

TEST_F(LiveMatchSocketTest, PausingClosesAndJoinsTheSameMatchAgain)
{
    LiveMatchSocket& socket = MakeSocket();
    socket.ConnectSocket(Match("one-chunk"));
    ASSERT_TRUE(PumpUntil([&] { return !minutes.empty(); }));
    socket.CloseSocketOnApplicationPause();
    // A second minute without another ConnectSocket call shows that the socket kept the match and
    // joined it again by itself.
    ASSERT_TRUE(PumpUntil([&] { return minutes.size() == 2; }));
    // The pause uses up its rejoin as well, so a later drop would not be joined again on its
    // account.
    EXPECT_FALSE(socket.reconnectAfterDisconnection);
}

} // namespace
