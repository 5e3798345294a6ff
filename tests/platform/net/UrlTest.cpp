/*
 * Checks how query strings are built and how a parsed URL decides whether it may carry secrets.
 * One table of awkward values serves twice: first against the expected encoded text, then through
 * a real HttpClient request to a fake server, which must read back the raw value. The second pass
 * catches an encoding that looks right but splits or alters a parameter on the way. The URL tests
 * need neither server nor client.
 */
#include "platform/net/Url.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlBuilder.h"

#include "support/DeliveryQueue.h"
#include "support/FakeGameServerTest.h"

#include <gtest/gtest.h>

namespace {

using platform::net::HttpClient;
using platform::net::HttpRequest;
using platform::net::Url;
using platform::net::UrlBuilder;

// A raw parameter value and the exact percent-encoded text it must become.
struct HostileValue {
    const char* value;
    const char* encoded;
};

// "%26" must become "%2526": the percent sign itself is encoded, so that decoding once gives back
// the original three characters and not "&". Text outside ASCII is encoded per UTF-8 byte, so ü
// takes two escapes, and the last entry must pass unchanged.
const HostileValue HOSTILE_VALUES[] = {
    {"a&b=c", "a%26b%3Dc"},
    {"=", "%3D"},
    {"?", "%3F"},
    {"#frag", "%23frag"},
    {"two words", "two%20words"},
    {"plus+sign", "plus%2Bsign"},
    {"100%", "100%25"},
    {"%26", "%2526"},
    {"Müller ⚽", "M%C3%BCller%20%E2%9A%BD"},
    {"/path\\..", "%2Fpath%5C.."},
    {"line\r\nbreak", "line%0D%0Abreak"},
    {"Az09-._~", "Az09-._~"},
};

TEST(UrlBuilderTest, EncodesEveryValueOutsideTheUnreservedSet)
{
    for (const HostileValue& c : HOSTILE_VALUES) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UrlBuilder::Encode(c.value), c.encoded);
        EXPECT_EQ(UrlBuilder("http://h/p").Add("v", c.value).Build(), std::string("http://h/p?v=") + c.encoded);
    }
}

TEST(UrlBuilderTest, ContinuesAQueryTheBaseAlreadyBegan)
{
    struct Case {
        const char* base;
        const char* expected;
    };
    // The separator depends on how the base ends: "?" if there is no query yet, "&" after an
    // existing pair, and nothing more when the base already ends in "?" or "&".
    const Case cases[] = {
        {"http://h/src/api.php", "http://h/src/api.php?req=x"},
        {"http://h/src/api.php?key=k", "http://h/src/api.php?key=k&req=x"},
        {"http://h/src/api.php?", "http://h/src/api.php?req=x"},
        {"http://h/src/api.php?key=k&", "http://h/src/api.php?key=k&req=x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(UrlBuilder(c.base).Add("req", "x").Build(), c.expected);
    }
}

class UrlOnTheWireTest : public testsupport::FakeGameServerTest {};

TEST_F(UrlOnTheWireTest, AHostileValueArrivesAsOneParameter)
{
    // Replies reach their callback through this queue, so done can only turn true while PumpUntil
    // runs. It is declared before the client that delivers into it and therefore outlives it.
    testsupport::DeliveryQueue queue;
    HttpClient client(queue.Deliver());
    server.Answer("search_user", testsupport::FakeResponse::Json("[]"));
    for (const HostileValue& c : HOSTILE_VALUES) {
        SCOPED_TRACE(c.value);
        const std::string url = UrlBuilder(server.ApiUrl() + "?key=k")
                                    .Add("req", "search_user")
                                    .Add("search", c.value)
                                    .Add("after", "1")
                                    .Build();
        bool done = false;
        client.Send(HttpRequest::Get(url), [&](const auto&) { done = true; });
        ASSERT_TRUE(queue.PumpUntil([&] { return done; }));
        // The comparison covers order and number as well: a value whose "&" or "=" got through
        // unencoded would show up as extra pairs. The server keeps every request, hence back() for
        // the latest.
        const testsupport::RecordedRequest::Pairs expected{
            {"key", "k"}, {"req", "search_user"}, {"search", c.value}, {"after", "1"}};
        EXPECT_EQ(server.Requests().back().query, expected);
    }
}

TEST(UrlTest, TellsWhereASecretMayTravel)
{
    struct Case {
        const char* url;
        bool loopback;
        bool maySendSecrets;
    };
    const Case cases[] = {
        {"https://api.example.com/src/api.php", false, true},
        {"http://api.example.com/src/api.php", false, false},
        {"HTTP://LOCALHOST:8080/", true, true},
        {"http://127.0.0.1:8080/src/api.php", true, true},
        {"http://127.45.6.7/", true, true},
        {"http://[::1]:8080/", true, true},
        {"http://[::ffff:127.0.0.1]/", true, true},
        {"http://127.0.0.1.example.com/", false, false},
        {"http://127.0.0.1@example.com/", false, false},
        {"http://example.com@127.0.0.1/", true, true},
        {"http://localhost.example.com/", false, false},
        {"http://128.0.0.1/", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto url = Url::Parse(c.url);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->IsLoopbackHost(), c.loopback);
        EXPECT_EQ(url->MayCarrySecrets(), c.maySendSecrets);
    }
}

TEST(UrlTest, RejectsTextThatIsNoAbsoluteUrl)
{
    // Nothing at all, no scheme, no host after the scheme, and an empty scheme.
    for (const char* text : {"", "not a url", "http://", "://host/"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Url::Parse(text).has_value());
    }
}

} // namespace
