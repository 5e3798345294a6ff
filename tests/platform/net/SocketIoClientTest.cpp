/*
 * Runs SocketIoClient against a peer process or bare local sockets and checks the order of its
 * events over connecting, joining, dropping, reconnecting and closing. A Listener registers
 * handlers before Connect and writes down what they hear. The client delivers through the
 * Listener's queue, so handlers run when a test pumps it, mostly by WaitFor. Each run that ends
 * does so with "close", which makes that the event to wait for before judging the whole record.
 */
#include "platform/net/SocketIoClient.h"

#include "support/DeliveryQueue.h"
#include "support/SocketIoPeer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::net::SocketIoClient;
using testsupport::SocketIoPeer;

using Heard = std::pair<std::string, std::string>;

// A client whose every event, the connection's and the server's, is written
// down in order.
struct Listener {
    explicit Listener(SocketIoClient::Options options)
        : client(std::make_unique<SocketIoClient>(queue.Deliver(), std::move(options)))
    {
        // Events outside this list go unrecorded, so a test that needs a new one has to add it
        // here. The handlers keep a pointer to this Listener, which must therefore stay where it
        // is.
        for (const char* name : {"open", "disconnect", "error", "close", "reconnect_attempt", "reconnect_failed",
                 "joined", "match-refresh", "echo", "heartbeats", "silent"}) {
            client->On(name, [this, name](const std::string& payload) { heard.emplace_back(name, payload); });
        }
    }

    std::size_t Count(const std::string& name) const
    {
        std::size_t count = 0;
        for (const Heard& entry : heard) {
            count += entry.first == name ? 1 : 0;
        }
        return count;
    }
    // Pumps the queue until the name has been heard count times in all, not count more times: a
    // second "close" is awaited with 2.
    bool WaitFor(const std::string& name, std::size_t count = 1)
    {
        return queue.PumpUntil([&] { return Count(name) >= count; });
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Heard& entry : heard) {
            names.push_back(entry.first);
        }
        return names;
    }
    // Returns the first payload recorded under the name. An empty string can also mean that the
    // event was not heard.
    std::string Payload(const std::string& name) const
    {
        for (const Heard& entry : heard) {
            if (entry.first == name) {
                return entry.second;
            }
        }
        return {};
    }

    // The order matters: the client is built from the queue and is destroyed before it and before
    // the record its handlers write to.
    testsupport::DeliveryQueue queue;
    std::vector<Heard> heard;
    std::unique_ptr<SocketIoClient> client;
};

// Reconnection is off by default, so that a lost connection ends in "close". The backoff is kept
// to tens of milliseconds so that tests which do reconnect stay quick.
SocketIoClient::Options To(const std::string& url, bool reconnect = false)
{
    SocketIoClient::Options options;
    options.url = url;
    options.reconnect = reconnect;
    options.handshakeTimeout = std::chrono::seconds(10);
    options.backoff = {std::chrono::milliseconds(20), std::chrono::milliseconds(80), 2.0, 0.0};
    return options;
}

std::unique_ptr<SocketIoPeer> StartPeer(SocketIoPeer::Options options = {})
{
    auto peer = SocketIoPeer::Start(options);
    // A missing peer fails the test loudly: CI installs it with scripts/setup.
    EXPECT_TRUE(peer.Ok()) << peer.GetError().message;
    // Null after a failed start, so each test asserts the peer before using its address.
    return peer ? std::move(*peer) : nullptr;
}

// A port on which nothing listens: bound and closed again.
int RefusingPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port is left at zero, which lets the system choose a free one; getsockname then reads it
    // back.
    bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

// Takes the place of the recording "open" handler, so it has to record the event itself. It runs
// again after a reconnection and so repeats the join. The id is captured by value because the
// handler outlives this call.
void Join(Listener& listener, const std::string& id)
{
    listener.client->On("open", [&listener, id](const std::string& payload) {
        listener.heard.emplace_back("open", payload);
        listener.client->Emit("match-join", nlohmann::json{{"id", id}, {"competition_type", 1}}.dump());
    });
    listener.client->Connect();
}

TEST(SocketIoClientTest, JoinsTheNamespaceAndCarriesJsonEventsBothWays)
{
    auto peer = StartPeer();
    ASSERT_TRUE(peer);
    Listener listener(To(peer->Url()));
    Join(listener, "full");
    EXPECT_TRUE(listener.client->IsConnecting());
    ASSERT_TRUE(listener.WaitFor("match-refresh", 18));
    EXPECT_TRUE(listener.client->IsConnected());
    EXPECT_EQ(
        nlohmann::json::parse(listener.Payload("joined")), (nlohmann::json{{"id", "full"}, {"competition_type", 1}}));
    std::vector<int> minutes;
    for (const Heard& entry : listener.heard) {
        if (entry.first == "match-refresh") {
            minutes.push_back(nlohmann::json::parse(entry.second).at("minute").get<int>());
        }
    }
    // The first and last minute show that the chunks came in order: 5 at the front, 90 at the
    // back.
    ASSERT_EQ(minutes.size(), 18u);
    EXPECT_EQ(minutes.front(), 5);
    EXPECT_EQ(minutes.back(), 90);

    listener.client->Close();
    // Close only begins the closing. The client counts as closing until "close" has been
    // delivered, hence the wait before the final state is checked.
    EXPECT_TRUE(listener.client->IsClosing());
    ASSERT_TRUE(listener.WaitFor("close"));
    EXPECT_EQ(listener.Payload("disconnect"), "io client disconnect");
    EXPECT_FALSE(listener.client->IsConnected());
    EXPECT_FALSE(listener.client->IsClosing());
}

TEST(SocketIoClientTest, EventsEmittedBeforeTheJoinWaitForIt)
{
    auto peer = StartPeer();
    ASSERT_TRUE(peer);
    Listener listener(To(peer->Url()));
    listener.client->Connect();
    // True means accepted, not sent: there is no connection yet, so the event is held until the
    // join. Text that does not parse as JSON is refused at once with false.
    EXPECT_TRUE(listener.client->Emit("echo", R"({"n":1})"));
    EXPECT_FALSE(listener.client->Emit("echo", "{not json"));
    ASSERT_TRUE(listener.WaitFor("echo"));
    EXPECT_EQ(listener.Payload("echo"), R"({"n":1})");
}

TEST(SocketIoClientTest, BrokenHugeAndDeepMessagesAreDroppedAndTheConnectionStays)
{
    auto peer = StartPeer();
    ASSERT_TRUE(peer);
    Listener listener(To(peer->Url()));
    Join(listener, "malformed");
    // The wrong-typed chunk is well-formed JSON: judging its fields is the
    // reader's job.
    ASSERT_TRUE(listener.WaitFor("match-refresh", 2));
    EXPECT_EQ(nlohmann::json::parse(listener.heard.back().second).at("minute"), 5);
    // The echo travels behind the broken messages on the same connection. Once it is back, they
    // have been dealt with and the counts below are final.
    listener.client->Emit("echo", "42");
    ASSERT_TRUE(listener.WaitFor("echo"));
    EXPECT_EQ(listener.Count("match-refresh"), 2u);
    EXPECT_EQ(listener.Count("disconnect"), 0u);
    EXPECT_TRUE(listener.client->IsConnected());
}

TEST(SocketIoClientTest, AnswersPingsAndClosesWhenTheServerFallsSilent)
{
    // With a ping each 50 ms and 100 ms of grace, a silent server should be noticed after about
    // 150 ms.
    auto peer = StartPeer({.pingIntervalMs = 50, .pingTimeoutMs = 100});
    ASSERT_TRUE(peer);
    Listener listener(To(peer->Url()));
    Join(listener, "none");
    // The server counts three pongs: it would have dropped a client that did not
    // answer.
    ASSERT_TRUE(listener.WaitFor("heartbeats"));
    EXPECT_EQ(listener.Count("disconnect"), 0u);

    Listener silent(To(peer->Url()));
    Join(silent, "silence");
    ASSERT_TRUE(silent.WaitFor("silent"));
    const auto quiet = std::chrono::steady_clock::now();
    ASSERT_TRUE(silent.WaitFor("close"));
    EXPECT_EQ(silent.Payload("disconnect"), "ping timeout");
    // Within the ping interval and time-out, with room for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - quiet, std::chrono::seconds(5));
}

TEST(SocketIoClientTest, AServerThatNeverCompletesTheHandshakeIsTimedOut)
{
    // Connections reach the backlog and are never accepted, so no WebSocket
    // answer comes.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(fd, 4), 0);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    SocketIoClient::Options options
        = To("ws://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/socket.io/?EIO=4&transport=websocket");
    // TCP itself connects, so no refusal will end the attempt. This bound has to, and it is cut
    // from ten seconds to keep the test short.
    options.handshakeTimeout = std::chrono::milliseconds(200);
    Listener listener(options);
    listener.client->Connect();
    ASSERT_TRUE(listener.WaitFor("close"));
    // Kept open until the client has given up; closing it earlier could end the attempt with a
    // different error.
    close(fd);
    // There is no "disconnect" because the client had not been connected.
    EXPECT_EQ(listener.Names(), (std::vector<std::string>{"error", "close"}));
    EXPECT_EQ(listener.Payload("error"), "handshake timeout");
}

TEST(SocketIoClientTest, ADroppedConnectionIsJoinedAgainAfterTheBackoff)
{
    auto peer = StartPeer();
    ASSERT_TRUE(peer);
    Listener listener(To(peer->Url(), true));
    Join(listener, "drop");
    // A second "open" means that the client came back by itself and, through the handler set in
    // Join, asked for its match again.
    ASSERT_TRUE(listener.WaitFor("open", 2));
    EXPECT_EQ(listener.Payload("disconnect"), "transport close");
    EXPECT_EQ(listener.Payload("reconnect_attempt"), "1");
    EXPECT_EQ(listener.Count("close"), 0u);
    // With reconnection switched on, an intended close must still end the client and not start
    // another attempt.
    listener.client->Close();
    ASSERT_TRUE(listener.WaitFor("close"));
}

TEST(SocketIoClientTest, WithoutReconnectionADropEndsTheClient)
{
    auto peer = StartPeer();
    ASSERT_TRUE(peer);
    Listener listener(To(peer->Url(), false));
    Join(listener, "drop");
    ASSERT_TRUE(listener.WaitFor("close"));
    EXPECT_EQ(listener.Names(), (std::vector<std::string>{"open", "joined", "match-refresh", "disconnect", "close"}));
}

TEST(SocketIoClientTest, LeavingByTheServerIsNotReconnected)
{
    auto peer = StartPeer();
    ASSERT_TRUE(peer);
    Listener listener(To(peer->Url(), true));
    listener.client->Connect();
    // Emitted before the join and therefore held until then. An empty payload is let through,
    // although it is not JSON text.
    listener.client->Emit("server-close", "");
    ASSERT_TRUE(listener.WaitFor("close"));
    EXPECT_EQ(listener.Payload("disconnect"), "io server disconnect");
    // Reconnection is enabled here, yet a server that ends the session is obeyed; a broken
    // transport, by contrast, is retried.
    EXPECT_EQ(listener.Count("reconnect_attempt"), 0u);
}

TEST(SocketIoClientTest, AReconnectStormStopsAtTheBoundOfAttempts)
{
    SocketIoClient::Options options
        = To("ws://127.0.0.1:" + std::to_string(RefusingPort()) + "/socket.io/?EIO=4&transport=websocket", true);
    options.reconnectAttempts = 3;
    Listener listener(options);
    listener.client->Connect();
    ASSERT_TRUE(listener.WaitFor("close"));
    // The first connection is not counted as an attempt: one failure plus three retries gives four
    // errors, and then "reconnect_failed" comes before "close".
    EXPECT_EQ(listener.Names(),
        (std::vector<std::string>{"error", "reconnect_attempt", "error", "reconnect_attempt", "error",
            "reconnect_attempt", "error", "reconnect_failed", "close"}));
    // Giving up is not final. Connect starts a new run, which ends in a second "close".
    listener.client->Connect();
    ASSERT_TRUE(listener.WaitFor("close", 2));
}

TEST(SocketIoClientTest, EventsQueuedForAGoneClientDoNothing)
{
    auto peer = StartPeer();
    ASSERT_TRUE(peer);
    Listener listener(To(peer->Url()));
    Join(listener, "full");
    // The join is sent from the "open" handler, so the chunks follow only once it has run.
    ASSERT_TRUE(listener.WaitFor("open"));
    // The tasks are waited for but not run, so events are still queued when the client is
    // destroyed.
    ASSERT_TRUE(listener.queue.WaitForTasks(3));
    listener.client.reset();
    // The record belongs to the Listener and outlives the client, so a handler that ran after all
    // would make it grow.
    const std::size_t heard = listener.heard.size();
    listener.queue.RunPending();
    EXPECT_EQ(listener.heard.size(), heard);
}

TEST(SocketIoClientTest, WssConnectsOnlyToAPeerItsAuthoritiesVouchFor)
{
    auto peer = StartPeer({.tls = true});
    ASSERT_TRUE(peer);
    // Without the tests' authority the peer's certificate is not trusted.
    Listener untrusted(To(peer->Url()));
    untrusted.client->Connect();
    ASSERT_TRUE(untrusted.WaitFor("close"));
    EXPECT_EQ(untrusted.Names(), (std::vector<std::string>{"error", "close"}));

    SocketIoClient::Options options = To(peer->Url());
    // The peer is the same and just the authority file is added, so the earlier failure was a
    // matter of trust and not of the connection.
    options.caFile = SocketIoPeer::TestAuthorityFile();
    Listener trusted(options);
    Join(trusted, "one-chunk");
    ASSERT_TRUE(trusted.WaitFor("match-refresh"));
    EXPECT_EQ(nlohmann::json::parse(trusted.Payload("match-refresh")).at("minute"), 5);
}

TEST(SocketIoClientTest, AnAddressThatIsNotAWebSocketFails)
{
    // A wrong scheme is reported through "error" and "close" like a failed connection, so callers
    // need no separate path for it.
    Listener listener(To("http://127.0.0.1:1/socket.io/"));
    listener.client->Connect();
    ASSERT_TRUE(listener.WaitFor("close"));
    EXPECT_EQ(listener.Names(), (std::vector<std::string>{"error", "close"}));
}

} // namespace
