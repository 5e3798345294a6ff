#include "platform/net/HttpClient.h"

#include "platform/engine/Bind.h"
#include "support/DeliveryQueue.h"
#include "support/FakeGameServerTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

namespace {

using platform::engine::BindToOwner;
using platform::net::HttpClient;
using platform::net::HttpRequest;
using platform::net::HttpResponse;
using platform::net::TransportError;
using testsupport::FakeResponse;

class HttpClientTest : public testsupport::FakeGameServerTest {
protected:
    HttpResponse SendAndWait(HttpRequest request)
    {
        std::optional<HttpResponse> result;
        client->Send(std::move(request), [&](const HttpResponse& response) { result = response; });
        EXPECT_TRUE(queue.PumpUntil([&] { return result.has_value(); }));
        return result.value_or(HttpResponse{});
    }

    std::string Api(const std::string& query) const { return server.ApiUrl() + "?" + query; }

    testsupport::DeliveryQueue queue;
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(queue.Deliver());
};

TEST_F(HttpClientTest, GetCarriesHeadersAndReturnsTheFixture)
{
    const HttpResponse response = SendAndWait(HttpRequest::Get(Api("key=k1&device_id=d1&req=time_synchronization"))
                                                  .SetHeader("Authorization-Token", "token-1"));

    std::ifstream file(testsupport::FakeGameServer::DefaultFixtures() / "time_synchronization.json");
    std::ostringstream fixture;
    fixture << file.rdbuf();
    EXPECT_FALSE(response.IsTransportError());
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, fixture.str());
    EXPECT_EQ(response.Header("content-type"), "application/json");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/src/api.php");
    const testsupport::RecordedRequest::Pairs expectedQuery{
        {"key", "k1"}, {"device_id", "d1"}, {"req", "time_synchronization"}};
    EXPECT_EQ(requests[0].query, expectedQuery);
    EXPECT_EQ(requests[0].Header("Authorization-Token"), "token-1");
}

TEST_F(HttpClientTest, FormPostSendsEncodedFieldsInOrder)
{
    server.Answer("register", FakeResponse::Json("{}"));
    const HttpResponse response
        = SendAndWait(HttpRequest::PostForm(Api("req=register"), {{"team_name", "a&b=c d"}, {"empty", ""}}));

    EXPECT_EQ(response.statusCode, 200);
    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.body, "team_name=a%26b%3Dc%20d&empty=");
    const testsupport::RecordedRequest::Pairs expectedForm{{"team_name", "a&b=c d"}, {"empty", ""}};
    EXPECT_EQ(request.form, expectedForm);
}

TEST_F(HttpClientTest, JsonPostSendsTheBodyAsItIs)
{
    server.Answer("manager_update", FakeResponse::Json("{}"));
    const std::string body = R"({"name":"Ana","tags":["é",1]})";
    SendAndWait(HttpRequest::PostJson(Api("req=manager_update"), body));

    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.body, body);
}

TEST_F(HttpClientTest, ErrorStatusesComeBackWithTheirBodies)
{
    for (const int status : {400, 401, 500}) {
        SCOPED_TRACE(status);
        const std::string body = R"({"error":{"error_code":)" + std::to_string(status) + "}}";
        server.Answer("team_detail", FakeResponse::Json(body, status));
        const HttpResponse response = SendAndWait(HttpRequest::Get(Api("req=team_detail")));
        EXPECT_FALSE(response.IsTransportError());
        EXPECT_TRUE(response.IsHttpError());
        EXPECT_EQ(response.statusCode, status);
        EXPECT_EQ(response.body, body);
    }
}

TEST_F(HttpClientTest, ConnectionRefusedIsATransportError)
{
    // A connection left open by an earlier request must not outlive the refusal.
    SendAndWait(HttpRequest::Get(Api("req=time_synchronization")));
    server.RefuseConnections();

    const HttpResponse response = SendAndWait(HttpRequest::Get(Api("req=time_synchronization")));
    EXPECT_EQ(response.error, TransportError::CONNECTION_REFUSED);
    EXPECT_FALSE(response.errorMessage.empty());
    EXPECT_FALSE(response.IsHttpError());
}

TEST_F(HttpClientTest, StalledAnswerEndsInTimeOut)
{
    server.Answer("initial", FakeResponse::Stall());
    HttpRequest request = HttpRequest::Get(Api("req=initial"));
    request.timeout = std::chrono::milliseconds(200);

    const HttpResponse response = SendAndWait(std::move(request));
    EXPECT_EQ(response.error, TransportError::TIMEOUT);
    EXPECT_FALSE(response.errorMessage.empty());
}

TEST_F(HttpClientTest, ConnectionDroppedMidBodyIsATransportError)
{
    server.Answer("initial", FakeResponse::DroppedMidBody(std::string(4000, 'x')));
    const HttpResponse response = SendAndWait(HttpRequest::Get(Api("req=initial")));
    EXPECT_EQ(response.error, TransportError::OTHER);
}

TEST_F(HttpClientTest, SequentialRequestsReuseOneConnection)
{
    SendAndWait(HttpRequest::Get(Api("req=time_synchronization")));
    SendAndWait(HttpRequest::PostJson(Api("req=time_synchronization"), "{}"));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].remotePort, requests[1].remotePort);
}

TEST_F(HttpClientTest, BinaryBodiesArriveByteForByte)
{
    const std::string bytes("\x89PNG\r\n\x1a\n\0\xff\x00\x7f", 12);
    server.Serve("/pictures/crest.png", FakeResponse::Bytes(bytes, "image/png"));
    const HttpResponse response = SendAndWait(HttpRequest::Get(server.BaseUrl() + "/pictures/crest.png"));
    ASSERT_EQ(response.BodyBytes().size(), bytes.size());
    EXPECT_EQ(response.body, bytes);
}

TEST_F(HttpClientTest, RequestsThatCannotBeSentSafelyFailUnsent)
{
    struct Case {
        const char* name;
        HttpRequest request;
    };
    const std::vector<Case> cases = {
        {"header value with a line break",
            HttpRequest::Get(Api("req=initial")).SetHeader("Authorization-Token", "t\r\nX-Admin: 1")},
        {"header name with a colon", HttpRequest::Get(Api("req=initial")).SetHeader("A: b", "c")},
        {"scheme other than http(s)", HttpRequest::Get("file:///etc/hostname")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResponse response = SendAndWait(c.request);
        EXPECT_EQ(response.error, TransportError::OTHER);
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack)
{
    server.Answer("initial", FakeResponse::Stall());
    bool stalledCalled = false;
    const auto inFlight
        = client->Send(HttpRequest::Get(Api("req=initial")), [&](const HttpResponse&) { stalledCalled = true; });
    ASSERT_TRUE(server.WaitForRequests(1));
    client->Cancel(inFlight);

    // Cancelled after its result was already queued.
    bool queuedCalled = false;
    const auto queued = client->Send(
        HttpRequest::Get(Api("req=time_synchronization")), [&](const HttpResponse&) { queuedCalled = true; });
    ASSERT_TRUE(queue.WaitForTasks(1));
    client->Cancel(queued);
    queue.RunPending();

    server.ReleaseStalled();
    SendAndWait(HttpRequest::Get(Api("req=time_synchronization")));
    EXPECT_FALSE(stalledCalled);
    EXPECT_FALSE(queuedCalled);
}

TEST_F(HttpClientTest, DestroyingTheClientDropsEverythingOpen)
{
    server.Answer("initial", FakeResponse::Stall());
    int calls = 0;
    client->Send(HttpRequest::Get(Api("req=time_synchronization")), [&](const HttpResponse&) { ++calls; });
    ASSERT_TRUE(queue.WaitForTasks(1));
    client->Send(HttpRequest::Get(Api("req=initial")), [&](const HttpResponse&) { ++calls; });
    ASSERT_TRUE(server.WaitForRequests(2));

    client.reset();
    queue.RunPending();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, OwnerBoundCallbackRunsOnlyWhileTheOwnerLives)
{
    struct Owner {
        int answers = 0;
    };
    for (const bool ownerKept : {true, false}) {
        SCOPED_TRACE(ownerKept);
        auto owner = std::make_shared<Owner>();
        std::weak_ptr<Owner> watch = owner;
        client->Send(HttpRequest::Get(Api("req=time_synchronization")),
            BindToOwner(watch, [self = owner.get()](const HttpResponse&) { ++self->answers; }));
        ASSERT_TRUE(queue.WaitForTasks(1));
        if (!ownerKept) {
            owner.reset();
        }
        queue.RunPending();
        EXPECT_EQ(owner ? owner->answers : 0, ownerKept ? 1 : 0);
    }
}

} // namespace
