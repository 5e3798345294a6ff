#include "ApiTestFixture.h"

#include "core/api/ApiConsts.h"
#include "core/settings/Preferences.h"
#include "platform/engine/MainThread.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "server/api/RetryableWebRequest.h"

#include <gmock/gmock.h>

using testsupport::FakeResponse;
using testsupport::RecordedRequest;

namespace {

class ApiRequestTest : public ApiTestFixture {
protected:
    // Sends the request as it stands, then rebuilds it, and returns what the server saw of both.
    std::vector<RecordedRequest> SendTwice(RetryableWebRequest& request, const std::string& tokenForRetry)
    {
        request.SendRequest(client);
        EXPECT_TRUE(PumpUntil([&] { return request.IsDone(); }));
        Core::preferences->Set(Preferences::PrefKey::OAUTH_TOKEN, tokenForRetry);
        request.PrepareForRetry();
        request.SendRequest(client);
        EXPECT_TRUE(PumpUntil([&] { return request.IsDone(); }));
        return server.Requests();
    }

    platform::net::HttpClient client{
        [](std::function<void()> work) { platform::engine::MainThread::Post(std::move(work)); }};
};

TEST_F(ApiRequestTest, BuiltUrlsCarryKeyAndDeviceAndNoTrailingSeparator)
{
    const std::string device = ApiConsts::DeviceUniqueIdentifier();
    EXPECT_THAT(device, ::testing::MatchesRegex("[0-9a-f]{32}"));
    const std::string base = server.BaseUrl() + "/src/api.php?key=" + API_KEY + "&device_id=" + device;
    EXPECT_EQ(ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, ""), base);
    EXPECT_EQ(ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=initial"), base + "&req=initial");
    EXPECT_EQ(ApiConsts::BuildApiUrl(ApiConsts::Path::BIDS, "req=x"),
        server.BaseUrl() + "/bids/api.php?key=" + API_KEY + "&device_id=" + device + "&req=x");
    EXPECT_EQ(ApiConsts::DeviceUniqueIdentifier(), device);
}

// Whatever a value holds, it arrives as that one value and adds no parameter.
TEST_F(ApiRequestTest, HostileValuesStayInsideTheirParameter)
{
    const std::vector<std::string> values{
        "1&req=set_device",
        "a=b",
        "x y#frag",
        "{1}",
        "%41",
        "ü/?",
        "",
        "..\\..",
    };
    const std::string urlTemplate = ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=search_user&search={0}&page={1}");
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        auto request = RetryableWebRequest::Get(ApiConsts::FillUrl(urlTemplate, {value, "2"}), false);
        request->SendRequest(client);
        ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
        const RecordedRequest seen = server.Requests().back();
        EXPECT_EQ(seen.Param("search"), value);
        EXPECT_EQ(seen.Param("page"), "2");
        EXPECT_EQ(seen.Param("req"), "search_user");
        EXPECT_EQ(seen.query.size(), 5u);
    }
    EXPECT_EQ(ApiConsts::FillUrl("a={0}&b={1}&c={2}", {"x"}), "a=x&b={1}&c={2}");
}

TEST_F(ApiRequestTest, ARetryCarriesTheTokenStoredAtThatMoment)
{
    Core::preferences->Set(Preferences::PrefKey::OAUTH_TOKEN, "first");
    auto request = RetryableWebRequest::Get(Url("req=initial"), true);
    const auto seen = SendTwice(*request, "second");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Header("Authorization-Token"), "first");
    EXPECT_EQ(seen[1].Header("Authorization-Token"), "second");
    EXPECT_EQ(request->RetryAttempt, 2);
}

TEST_F(ApiRequestTest, RetriedPostsSendTheSameBody)
{
    auto json = RetryableWebRequest::PostWithBody(Url("req=manager_update"), R"({"name":"Ana"})", true);
    auto jsonSeen = SendTwice(*json, "t");
    ASSERT_EQ(jsonSeen.size(), 2u);
    for (const RecordedRequest& seen : jsonSeen) {
        EXPECT_EQ(seen.method, "POST");
        EXPECT_EQ(seen.body, R"({"name":"Ana"})");
        EXPECT_THAT(seen.Header("Content-Type").value_or(""), ::testing::StartsWith("application/json"));
    }

    auto form = RetryableWebRequest::Post(Url("req=register"), {{"a", "1"}, {"b", "x&y"}}, true);
    SendTwice(*form, "t");
    const auto all = server.Requests();
    ASSERT_EQ(all.size(), 4u);
    for (std::size_t i = 2; i < 4; ++i) {
        EXPECT_EQ(all[i].form, (RecordedRequest::Pairs{{"a", "1"}, {"b", "x&y"}}));
    }
}

TEST_F(ApiRequestTest, AttemptsCountAndUnauthorisedRequestsNeverCarryAToken)
{
    Core::preferences->Set(Preferences::PrefKey::OAUTH_TOKEN, "secret");
    auto request = RetryableWebRequest::Get(Url("req=time_synchronization"), false);
    for (int i = 0; i < 3; ++i) {
        request->PrepareForRetry();
        for (const auto& header : request->Current()->headers) {
            EXPECT_NE(header.name, "Authorization-Token");
        }
    }
    EXPECT_EQ(request->RetryAttempt, 4);
    EXPECT_TRUE(request->IsModifiable());
    EXPECT_EQ(request->Timeout(), 0);
}

} // namespace
