/*
 * Feeds server-sent event streams to an incremental parser, which appends finished events to the
 * caller's vector and keeps unfinished lines and events between Feed calls. Two bounds, on size
 * and on arrival time, turn Feed into a failure. Once failed, a parser refuses further input, so a
 * reader has to start a new one.
 */
#include "platform/net/EventStreamParser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using platform::net::EventStreamParser;
using platform::net::ServerSentEvent;

// Flattens events to "type|data" so that whole vectors compare at once; an event without a type
// starts with the bar.
std::vector<std::string> Describe(const std::vector<ServerSentEvent>& events)
{
    std::vector<std::string> lines;
    for (const auto& event : events) lines.push_back(event.type + "|" + event.data);
    return lines;
}

// Every stream is fed whole and also byte by byte: events must not depend on where chunks end.
TEST(EventStreamParserTest, ReadsEventsWhateverTheChunking)
{
    struct Case {
        const char* name;
        std::string stream;
        std::vector<std::string> events;
    };
    // Data lines are joined with a newline and lose at most one space after the colon, so the
    // third line keeps one of its two. A bare "data" still makes an event, with empty data.
    const std::vector<Case> cases{
        {"LF", "event: put\ndata: {\"a\":1}\n\n", {"put|{\"a\":1}"}},
        {"CR LF", "event: put\r\ndata: 1\r\n\r\n", {"put|1"}},
        {"lone CR", "event: put\rdata: 1\r\r", {"put|1"}},
        {"several data lines", "data: a\ndata:b\ndata:  c\n\n", {"|a\nb\n c"}},
        {"comments and other fields", ": hello\nid: 4\nretry: 10\nevent: keep-alive\ndata: null\n\n",
            {"keep-alive|null"}},
        {"no event until the blank line", "event: put\ndata: 1\n", {}},
        {"blank lines alone", "\n\n\r\n", {}},
        {"field without colon", "event\ndata\n\n", {"|"}},
        {"two events", "event: a\ndata: 1\n\nevent: b\ndata: 2\n\n", {"a|1", "b|2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventStreamParser whole;
        std::vector<ServerSentEvent> events;
        ASSERT_TRUE(whole.Feed(c.stream, events));
        EXPECT_EQ(Describe(events), c.events);

        EventStreamParser split;
        std::vector<ServerSentEvent> byByte;
        // Here a CR and its LF arrive in separate calls, and the LF must not be taken for a second
        // line end.
        for (const char byte : c.stream) ASSERT_TRUE(split.Feed(std::string(1, byte), byByte));
        EXPECT_EQ(Describe(byByte), c.events);
    }
}

TEST(EventStreamParserTest, AnEventOverTheBoundFailsTheStreamForGood)
{
    EventStreamParser parser(16);
    std::vector<ServerSentEvent> events;
    // The line is exactly 16 bytes, 6 of prefix and 10 of data, and the bound still admits it.
    ASSERT_TRUE(parser.Feed("data: 0123456789\n\n", events));
    ASSERT_EQ(events.size(), 1u);

    // Many short data lines add up to one event.
    events.clear();
    // The two raw lines hold 22 bytes yet pass, because it is their data that adds up: 5 + 1 + 5 =
    // 11 with the joining newline. The third line brings it to 18.
    EXPECT_TRUE(parser.Feed("data: 01234\ndata: 56789\n", events));
    EXPECT_FALSE(parser.Feed("data: abcdef\n", events));
    EXPECT_FALSE(parser.Feed("\n", events));
    EXPECT_TRUE(events.empty());

    // One line without an end, fed in pieces.
    EventStreamParser unended(16);
    EXPECT_TRUE(unended.Feed("data: 0123", events));
    EXPECT_FALSE(unended.Feed("456789abcdef", events));
}

// The bound counts from an event's first byte until it is whole; time between events does not
// count, nor do comment lines, however long the stream stays open.
TEST(EventStreamParserTest, AnEventThatTakesTooLongToArriveFailsTheStream)
{
    using std::chrono::seconds;
    using Failure = EventStreamParser::Failure;
    struct Chunk {
        int at; // seconds
        const char* bytes;
    };
    struct Case {
        const char* name;
        std::vector<Chunk> chunks;
        std::size_t events;
        bool fails;
    };
    // Exactly 60 seconds still passes and 61 fails. A late chunk is accepted if it completes the
    // event, as at 70. In the last case the third event begins at 200, so 261 is 61 seconds into
    // it.
    const std::vector<Case> cases{
        {"whole within the bound", {{0, "event: put\n"}, {30, "data: 1\n"}, {60, "\n"}}, 1, false},
        {"dripping past the bound", {{0, "event: put\n"}, {30, "data: 1"}, {61, "2"}}, 0, true},
        {"one line dripping past the bound", {{0, "da"}, {40, "ta: "}, {70, "1"}}, 0, true},
        {"whole in the chunk after the bound", {{0, "data: 1"}, {70, "\n\n"}}, 1, false},
        {"idle between events", {{0, "data: 1\n\n"}, {500, "data: 2\n"}, {510, "\n"}}, 2, false},
        {"comments only", {{0, ":\n"}, {50, ":\n"}, {100, ":\n"}, {150, ":"}, {151, "\n"}}, 0, false},
        {"a new event after one that ended", {{0, "data: 1\n\ndata: 2"}, {59, "\n\n"}, {200, "data: 3"}, {261, "4"}}, 2,
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventStreamParser parser(1024, seconds(60));
        // Arrival times are passed to Feed, so minutes of stream are tested without waiting.
        const EventStreamParser::Clock::time_point start{seconds(1000)};
        std::vector<ServerSentEvent> events;
        platform::Result<> fed;
        for (const Chunk& chunk : c.chunks) {
            fed = parser.Feed(chunk.bytes, events, start + seconds(chunk.at));
            // Stopping here keeps the first failure in fed for the check of its code below.
            if (!fed) break;
        }
        EXPECT_EQ(events.size(), c.events);
        EXPECT_EQ(!fed, c.fails);
        if (c.fails) {
            EXPECT_EQ(fed.GetError().code, static_cast<int>(Failure::TOO_SLOW));
            // Even the blank line that would end an event is refused after the failure.
            EXPECT_FALSE(parser.Feed("\n\n", events, start + seconds(300)));
        }
    }
}

} // namespace
