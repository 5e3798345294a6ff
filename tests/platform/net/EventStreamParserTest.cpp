#include "platform/net/EventStreamParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::net::EventStreamParser;
using platform::net::ServerSentEvent;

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
        for (const char byte : c.stream) ASSERT_TRUE(split.Feed(std::string(1, byte), byByte));
        EXPECT_EQ(Describe(byByte), c.events);
    }
}

TEST(EventStreamParserTest, AnEventOverTheBoundFailsTheStreamForGood)
{
    EventStreamParser parser(16);
    std::vector<ServerSentEvent> events;
    ASSERT_TRUE(parser.Feed("data: 0123456789\n\n", events));
    ASSERT_EQ(events.size(), 1u);

    // Many short data lines add up to one event.
    events.clear();
    EXPECT_TRUE(parser.Feed("data: 01234\ndata: 56789\n", events));
    EXPECT_FALSE(parser.Feed("data: abcdef\n", events));
    EXPECT_FALSE(parser.Feed("\n", events));
    EXPECT_TRUE(events.empty());

    // One line without an end, fed in pieces.
    EventStreamParser unended(16);
    EXPECT_TRUE(unended.Feed("data: 0123", events));
    EXPECT_FALSE(unended.Feed("456789abcdef", events));
}

} // namespace
