/*
 * Feeds literal packet text through the Engine.IO and Socket.IO parsers and encoders, and attempt
 * numbers through the reconnect delay, with no socket or timer involved. Engine.IO is the outer
 * layer: one type digit, then data, and for a message that data is a Socket.IO packet. Parsing
 * gives a result that holds either a packet or an error, so malformed text has to show up as a
 * result that is not Ok().
 */
#include "platform/net/SocketIoPacket.h"
#include "platform/net/EngineIoPacket.h"
#include "platform/net/ReconnectBackoff.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::net::EngineIoPacket;
using platform::net::ReconnectBackoff;
using platform::net::SocketIoPacket;

TEST(SocketIoPacketTest, ReadsTheOpenPacketAndRejectsOneThatWouldDisableThePingWatch)
{
    auto open = EngineIoPacket::ParseOpen(
        R"({"sid":"a1","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})");
    ASSERT_TRUE(open.Ok()) << open.GetError().message;
    EXPECT_EQ(open->sid, "a1");
    EXPECT_EQ(open->pingInterval.count(), 25000);
    EXPECT_EQ(open->pingTimeout.count(), 20000);
    // Refused in turn: a zero interval, a missing timeout, an empty sid, an interval far beyond a
    // 64-bit millisecond count, a negative one, an array instead of an object, no text, and cut
    // JSON.
    for (const char* bad : {R"({"sid":"a","pingInterval":0,"pingTimeout":1})", R"({"sid":"a","pingInterval":1})",
             R"({"sid":"","pingInterval":1,"pingTimeout":1})", R"({"sid":"a","pingInterval":1e30,"pingTimeout":1})",
             R"({"sid":"a","pingInterval":-5,"pingTimeout":1})", R"(["sid"])", "", "{"}) {
        EXPECT_FALSE(EngineIoPacket::ParseOpen(bad).Ok()) << bad;
    }
    // The type digit is required and 9 is not one; in "3probe" the 3 is the type and the rest is
    // kept as data.
    EXPECT_FALSE(EngineIoPacket::Parse("").Ok());
    EXPECT_FALSE(EngineIoPacket::Parse("9").Ok());
    EXPECT_EQ(EngineIoPacket::Parse("3probe")->data, "probe");
}

TEST(SocketIoPacketTest, ReadsEventsWithNamespaceAndAcknowledgement)
{
    struct Case {
        std::string text;
        SocketIoPacket::Type type;
        std::string nameSpace;
        // -1 stands for a packet without an acknowledgement id, matching value_or(-1) below.
        long ack;
        std::string event;
        std::string payload;
    };
    // In 2/live,12["a",1,2] the 2 is the type, /live the namespace up to the comma and 12 the
    // acknowledgement id; the payload is just the first argument after the event name, 1. A
    // connect error yields the bare message text, not its JSON.
    const Case cases[] = {
        {R"(2["match-refresh",{"minute":5}])", SocketIoPacket::Type::EVENT, "/", -1, "match-refresh",
            R"({"minute":5})"},
        {R"(2/live,12["a",1,2])", SocketIoPacket::Type::EVENT, "/live", 12, "a", "1"},
        {R"(2["bare"])", SocketIoPacket::Type::EVENT, "/", -1, "bare", ""},
        {R"(0{"sid":"x"})", SocketIoPacket::Type::CONNECT, "/", -1, "", R"({"sid":"x"})"},
        {R"(4{"message":"Not authorized"})", SocketIoPacket::Type::CONNECT_ERROR, "/", -1, "", "Not authorized"},
        {"1", SocketIoPacket::Type::DISCONNECT, "/", -1, "", ""},
    };
    for (const Case& c : cases) {
        auto packet = SocketIoPacket::Parse(c.text);
        ASSERT_TRUE(packet.Ok()) << c.text << ": " << packet.GetError().message;
        EXPECT_EQ(packet->type, c.type) << c.text;
        EXPECT_EQ(packet->nameSpace, c.nameSpace) << c.text;
        EXPECT_EQ(packet->ackId.value_or(-1), c.ack) << c.text;
        EXPECT_EQ(packet->event, c.event) << c.text;
        EXPECT_EQ(packet->payload, c.payload) << c.text;
    }
}

TEST(SocketIoPacketTest, RejectsMalformedLargeDeepAndBinaryPackets)
{
    const SocketIoPacket::Limits limits{.maxBytes = 64, .maxDepth = 4};
    // The nested case opens five arrays against a depth of 4, and the one with 80 x's is 89 bytes
    // against 64. The ten-digit id makes a packet of only 16 bytes, so the size limit is not what
    // refuses it.
    for (const std::string& bad :
        {std::string(""), std::string("7"), std::string("2"), std::string("2[1,2]"), std::string("2[]"),
            std::string("2{\"a\":1}"), std::string("2[\"a\","), std::string("51-[\"a\",{\"_placeholder\":true}]"),
            std::string("2[\"a\",[[[[1]]]]]"), "2[\"a\",\"" + std::string(80, 'x') + "\"]",
            std::string("21234567890[\"a\"]"), "2/" + std::string(300, 'n') + ",[\"a\"]"}) {
        EXPECT_FALSE(SocketIoPacket::Parse(bad, limits).Ok()) << bad;
    }
}

TEST(SocketIoPacketTest, EncodesWhatTheServerReads)
{
    EXPECT_EQ(SocketIoPacket::EncodeConnect("/"), "0");
    EXPECT_EQ(SocketIoPacket::EncodeConnect("/live"), "0/live,");
    // The keys come out in another order than they went in: the payload is parsed and written
    // anew, not pasted in.
    EXPECT_EQ(*SocketIoPacket::EncodeEvent("/", "match-join", R"({"id":"m1","competition_type":1})"),
        R"(2["match-join",{"competition_type":1,"id":"m1"}])");
    EXPECT_EQ(*SocketIoPacket::EncodeEvent("/live", "ping-me", ""), R"(2/live,["ping-me"])");
    EXPECT_FALSE(SocketIoPacket::EncodeEvent("/", "x", "{").Ok());
    EXPECT_EQ(EngineIoPacket::Encode(EngineIoPacket::Type::MESSAGE, "0"), "40");
}

TEST(SocketIoPacketTest, BackoffDoublesUpToTheLongestAndSpreadsByTheJitter)
{
    const ReconnectBackoff backoff{std::chrono::milliseconds(100), std::chrono::milliseconds(1000), 2.0, 0.5};
    struct Case {
        int attempt;
        double random;
        long long ms;
    };
    // With random 0.5 the jitter cancels out: attempt 4 gives 100 * 2 * 2 * 2 = 800, and attempt 5
    // would give 1600 but stops at 1000. Random 0 takes half off, 50; random near 1 adds almost
    // half, 149.99 cut to 149. The cap holds after the jitter too, and attempts below 1 count as
    // the first.
    const Case cases[] = {{1, 0.5, 100}, {2, 0.5, 200}, {4, 0.5, 800}, {5, 0.5, 1000}, {1000, 0.5, 1000}, {1, 0.0, 50},
        {1, 0.999999, 149}, {5, 0.999999, 1000}, {-3, 0.5, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(backoff.Delay(c.attempt, c.random).count(), c.ms) << c.attempt << " " << c.random;
    }
}

} // namespace
