/*
 * Drives HttpClient over local connections to fake servers and checks what it sends, how it sorts
 * failures, and what cancelling or destroying it leaves behind. A finished result waits in a
 * DeliveryQueue until the test pumps it, and then the callback runs. Tests use that gap to cancel
 * a request, destroy the client or drop the callback's owner between result and delivery. An HTTP
 * error status counts as an answer; a failed Outcome stands for a transport failure or a transfer
 * ended by its consumer.
 */
#include "platform/net/HttpClient.h"

#include "platform/engine/Bind.h"
#include "support/DeliveryQueue.h"
#include "support/FakeGameServerTest.h"
#include "support/FakeRealtimeDatabase.h"
#include "support/RawHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

namespace {

using platform::engine::BindToOwner;
using platform::net::HttpClient;
using platform::net::HttpRequest;
using platform::net::HttpResponse;
using platform::net::TransportError;
using testsupport::FakeResponse;
using Outcome = HttpClient::Outcome;

class HttpClientTest : public testsupport::FakeGameServerTest {
protected:
    // Makes the asynchronous Send blocking: pumping the queue runs the callback, which fills
    // result. If no outcome comes in time the expectation fails and a failed Outcome is returned,
    // so callers can inspect it without a check for emptiness.
    Outcome SendAndWait(HttpRequest request)
    {
        std::optional<Outcome> result;
        client->Send(std::move(request), [&](const Outcome& outcome) { result = outcome; });
        EXPECT_TRUE(queue.PumpUntil([&] { return result.has_value(); }));
        return result.value_or(Outcome::Fail("no outcome in time"));
    }

    // The transport failure an outcome reports; NONE for an HTTP answer.
    static TransportError Failure(const Outcome& outcome)
    {
        return outcome ? TransportError::NONE : platform::net::TransportErrorOf(outcome.GetError());
    }

    // The req parameter of the query selects the answer that a test has set with server.Answer.
    std::string Api(const std::string& query) const { return server.ApiUrl() + "?" + query; }

    // Declared before client, which takes its delivery function from it: the queue is built first
    // and destroyed last.
    testsupport::DeliveryQueue queue;
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(queue.Deliver());
};

TEST_F(HttpClientTest, GetCarriesHeadersAndReturnsTheFixture)
{
    const Outcome outcome = SendAndWait(HttpRequest::Get(Api("key=k1&device_id=d1&req=time_synchronization"))
                                            .SetHeader("Authorization-Token", "token-1"));
    ASSERT_TRUE(outcome) << outcome.GetError().message;
    const HttpResponse& response = *outcome;

    // The expected body is read from the fixture itself, so editing the fixture does not break the
    // test.
    std::ifstream file(testsupport::FakeGameServer::DefaultFixtures() / "time_synchronization.json");
    std::ostringstream fixture;
    fixture << file.rdbuf();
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
    const Outcome response
        = SendAndWait(HttpRequest::PostForm(Api("req=register"), {{"team_name", "a&b=c d"}, {"empty", ""}}));

    ASSERT_TRUE(response);
    EXPECT_EQ(response->statusCode, 200);
    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
    // Sent raw, the & and = inside the value would split it into further fields. A space becomes
    // %20 rather than +, and an empty value still sends its name.
    EXPECT_EQ(request.body, "team_name=a%26b%3Dc%20d&empty=");
    const testsupport::RecordedRequest::Pairs expectedForm{{"team_name", "a&b=c d"}, {"empty", ""}};
    EXPECT_EQ(request.form, expectedForm);
}

TEST_F(HttpClientTest, JsonPostSendsTheBodyAsItIs)
{
    server.Answer("manager_update", FakeResponse::Json("{}"));
    // The accented letter and the spacing-free layout must arrive unchanged: the body is text to
    // pass on, not JSON to parse and write again.
    const std::string body = R"({"name":"Ana","tags":["é",1]})";
    EXPECT_TRUE(SendAndWait(HttpRequest::PostJson(Api("req=manager_update"), body)).Ok());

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
        const Outcome response = SendAndWait(HttpRequest::Get(Api("req=team_detail")));
        // The outcome is true for 400 and 500 as well, so a caller has to look at the status. The
        // body is kept because it carries the error details.
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->IsHttpError());
        EXPECT_EQ(response->statusCode, status);
        EXPECT_EQ(response->body, body);
    }
}

TEST_F(HttpClientTest, ConnectionRefusedIsATransportError)
{
    // A connection left open by an earlier request must not outlive the refusal.
    EXPECT_TRUE(SendAndWait(HttpRequest::Get(Api("req=time_synchronization"))).Ok());
    server.RefuseConnections();

    const Outcome response = SendAndWait(HttpRequest::Get(Api("req=time_synchronization")));
    EXPECT_EQ(Failure(response), TransportError::CONNECTION_REFUSED);
    EXPECT_FALSE(response.GetError().message.empty());
}

TEST_F(HttpClientTest, StalledAnswerEndsInTimeOut)
{
    // The server takes the request and holds back its answer, so the wait that ends here is the
    // one for the response, not for the connection.
    server.Answer("initial", FakeResponse::Stall());
    HttpRequest request = HttpRequest::Get(Api("req=initial"));
    request.timeout = std::chrono::milliseconds(200);

    const Outcome response = SendAndWait(std::move(request));
    EXPECT_EQ(Failure(response), TransportError::TIMEOUT);
    EXPECT_FALSE(response.GetError().message.empty());
}

TEST_F(HttpClientTest, ConnectionDroppedMidBodyIsATransportError)
{
    // The connection breaks before the body is complete, and the part that did arrive must not
    // pass for an answer.
    server.Answer("initial", FakeResponse::DroppedMidBody(std::string(4000, 'x')));
    const Outcome response = SendAndWait(HttpRequest::Get(Api("req=initial")));
    EXPECT_EQ(Failure(response), TransportError::OTHER);
}

TEST_F(HttpClientTest, AnAnswerOverTheBodyLimitIsATransportError)
{
    // The body is 4000 spaces and two braces, 4002 bytes. A limit of 4001 is one too few, while
    // 4002 is still allowed: the limit is the largest size accepted.
    server.Answer("initial", FakeResponse::Json(std::string(4000, ' ') + "{}"));
    for (const std::size_t limit : {std::size_t{1000}, std::size_t{4001}, std::size_t{4002}}) {
        SCOPED_TRACE(limit);
        HttpRequest request = HttpRequest::Get(Api("req=initial"));
        request.maxBodyBytes = limit;
        const Outcome response = SendAndWait(std::move(request));
        if (limit >= 4002) {
            ASSERT_TRUE(response) << response.GetError().message;
            EXPECT_EQ(response->body.size(), 4002u);
        } else {
            EXPECT_EQ(Failure(response), TransportError::BODY_TOO_LARGE);
        }
    }
    // 16 shifted by 20 bits is 16,777,216 bytes, so a request that sets no limit accepts bodies of
    // up to 16 MiB.
    EXPECT_EQ(HttpRequest{}.maxBodyBytes, std::size_t{16} << 20);
}

// Zero or less is the floor, so a request made without a time-out cannot wait for ever.
TEST_F(HttpClientTest, EveryRequestHasATimeOut)
{
    using std::chrono::milliseconds;
    // The floor replaces zero and negative values and is not a minimum for the rest: 1 ms stays 1
    // ms, although it is far below 30 seconds.
    const std::vector<std::pair<milliseconds, milliseconds>> cases{
        {milliseconds(0), HttpRequest::TIMEOUT_FLOOR},
        {milliseconds(-1000), HttpRequest::TIMEOUT_FLOOR},
        {milliseconds(1), milliseconds(1)},
        {milliseconds(90'000), milliseconds(90'000)},
    };
    for (const auto& [set, effective] : cases) {
        HttpRequest request;
        request.timeout = set;
        EXPECT_EQ(request.EffectiveTimeout(), effective) << set.count();
    }
    EXPECT_EQ(HttpRequest::TIMEOUT_FLOOR, std::chrono::seconds(30));
    EXPECT_GT(HttpRequest{}.connectTimeout.count(), 0);
    EXPECT_GT(HttpRequest{}.lowSpeedBytesPerSecond, 0);

    // A server that never answers, with no time-out set: the low-speed limit ends the wait.
    server.Answer("initial", FakeResponse::Stall());
    // A stalled transfer moves no bytes, which is below the positive low-speed rate. With the
    // window cut to one second it fails after about that long, and is reported as TIMEOUT like an
    // overall time-out.
    HttpRequest request = HttpRequest::Get(Api("req=initial"));
    request.lowSpeedTime = std::chrono::seconds(1);
    EXPECT_EQ(Failure(SendAndWait(std::move(request))), TransportError::TIMEOUT);
}

TEST_F(HttpClientTest, SequentialRequestsReuseOneConnection)
{
    EXPECT_TRUE(SendAndWait(HttpRequest::Get(Api("req=time_synchronization"))).Ok());
    EXPECT_TRUE(SendAndWait(HttpRequest::PostJson(Api("req=time_synchronization"), "{}")).Ok());
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The server sees the same client port twice when both requests come over one TCP connection.
    // A GET and a POST share it here, so reuse does not depend on the method.
    EXPECT_EQ(requests[0].remotePort, requests[1].remotePort);
}

// A server may act on a request and close before answering: the transport must not send it again
// on a fresh connection behind the caller's back (only the caller's counted retries may).
TEST_F(HttpClientTest, ARequestLostOnAKeptAliveConnectionIsNotSentAgain)
{
    // The cases are functions because the URL contains the port of a server that is started anew
    // inside the loop.
    const std::vector<std::pair<const char*, std::function<HttpRequest(const std::string&)>>> cases{
        {"POST", [](const std::string& url) { return HttpRequest::PostForm(url, {}); }},
        {"POST", [](const std::string& url) { return HttpRequest::PostJson(url, R"({"bid":1})"); }},
        {"GET", [](const std::string& url) { return HttpRequest::Get(url); }},
    };
    for (const auto& [method, make] : cases) {
        SCOPED_TRACE(method);
        // The first request leaves a kept-alive connection; the second is read and dropped.
        testsupport::RawHttpServer raw({1});
        EXPECT_TRUE(SendAndWait(HttpRequest::Get(raw.BaseUrl() + "/src/api.php?req=time_synchronization")).Ok());
        const Outcome lost = SendAndWait(make(raw.BaseUrl() + "/src/api.php?req=register"));

        EXPECT_EQ(Failure(lost), TransportError::OTHER);
        EXPECT_FALSE(lost.GetError().message.empty());
        const auto requests = raw.Requests();
        // A third request would be the resend this test forbids. The equal connection numbers
        // below show that the lost request did travel over the kept-alive connection; on a new one
        // the case would not have been tested.
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].line, std::string(method) + " /src/api.php?req=register HTTP/1.1");
        EXPECT_EQ(requests[1].connection, requests[0].connection);
    }
}

TEST_F(HttpClientTest, BinaryBodiesArriveByteForByte)
{
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end. The line breaks and high bytes would show up any text conversion on the way.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\xff\x00\x7f", 12);
    server.Serve("/pictures/crest.png", FakeResponse::Bytes(bytes, "image/png"));
    const Outcome response = SendAndWait(HttpRequest::Get(server.BaseUrl() + "/pictures/crest.png"));
    ASSERT_TRUE(response);
    ASSERT_EQ(response->BodyBytes().size(), bytes.size());
    EXPECT_EQ(response->body, bytes);
}

TEST_F(HttpClientTest, RequestsThatCannotBeSentSafelyFailUnsent)
{
    struct Case {
        const char* name;
        HttpRequest request;
    };
    // A line break in a value would begin a header of its own, here X-Admin, and a colon would
    // move the end of the name. A file URL would read the local disk instead of a server.
    const std::vector<Case> cases = {
        {"header value with a line break",
            HttpRequest::Get(Api("req=initial")).SetHeader("Authorization-Token", "t\r\nX-Admin: 1")},
        {"header name with a colon", HttpRequest::Get(Api("req=initial")).SetHeader("A: b", "c")},
        {"scheme other than http(s)", HttpRequest::Get("file:///etc/hostname")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome response = SendAndWait(c.request);
        EXPECT_EQ(Failure(response), TransportError::OTHER);
    }
    // An empty record shows that the requests were turned down before anything was sent, not
    // answered with an error.
    EXPECT_TRUE(server.Requests().empty());
}

// Covers both stages at which a request can be cancelled: while the transfer is open, and after
// its result has been queued but not yet delivered.
TEST_F(HttpClientTest, CancelledRequestNeverCallsBack)
{
    server.Answer("initial", FakeResponse::Stall());
    bool stalledCalled = false;
    const auto inFlight
        = client->Send(HttpRequest::Get(Api("req=initial")), [&](const Outcome&) { stalledCalled = true; });
    // Waiting for the server to hold the request makes sure that the cancel meets an open transfer
    // and not one that has yet to start.
    ASSERT_TRUE(server.WaitForRequests(1));
    client->Cancel(inFlight);

    // Cancelled after its result was already queued.
    bool queuedCalled = false;
    const auto queued
        = client->Send(HttpRequest::Get(Api("req=time_synchronization")), [&](const Outcome&) { queuedCalled = true; });
    // WaitForTasks waits for the result without running it, so the cancel comes between the two
    // and RunPending must then skip the callback.
    ASSERT_TRUE(queue.WaitForTasks(1));
    client->Cancel(queued);
    queue.RunPending();

    // Releasing the held answer and completing one more request gives a wrongly kept callback the
    // chance to run before the flags are read.
    server.ReleaseStalled();
    EXPECT_TRUE(SendAndWait(HttpRequest::Get(Api("req=time_synchronization"))).Ok());
    EXPECT_FALSE(stalledCalled);
    EXPECT_FALSE(queuedCalled);
}

TEST_F(HttpClientTest, DestroyingTheClientDropsEverythingOpen)
{
    server.Answer("initial", FakeResponse::Stall());
    int calls = 0;
    client->Send(HttpRequest::Get(Api("req=time_synchronization")), [&](const Outcome&) { ++calls; });
    ASSERT_TRUE(queue.WaitForTasks(1));
    client->Send(HttpRequest::Get(Api("req=initial")), [&](const Outcome&) { ++calls; });
    // Now one result lies undelivered in the queue and one transfer is open at the server, so
    // destruction has to deal with both stages.
    ASSERT_TRUE(server.WaitForRequests(2));

    client.reset();
    // The queued task outlives the client, so it must find out that the client is gone before
    // using it.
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
        // The callback holds a bare pointer, used while the weak_ptr still leads to an owner.
        // Capturing a shared_ptr instead would keep the owner alive and defeat the binding.
        client->Send(HttpRequest::Get(Api("req=time_synchronization")),
            BindToOwner(watch, [self = owner.get()](const Outcome&) { ++self->answers; }));
        ASSERT_TRUE(queue.WaitForTasks(1));
        // The owner goes after the answer was queued, so a check made at queueing time would come
        // too early; it has to be made when the callback runs.
        if (!ownerKept) {
            owner.reset();
        }
        queue.RunPending();
        EXPECT_EQ(owner ? owner->answers : 0, ownerKept ? 1 : 0);
    }
}

} // namespace

// A streamed body reaches its consumer piece by piece while the transfer stays open, and a
// cancel closes the connection without a callback.
TEST_F(HttpClientTest, StreamedBodyArrivesWhileOpenAndCancelClosesIt)
{
    testsupport::FakeRealtimeDatabase database(server);
    database.Set("room", 1);
    // Shared by the chunk consumer and the polling loop, which may run on different threads, so
    // text is read and written under the mutex. The consumer holds it by shared_ptr and can
    // therefore run for as long as the request keeps it.
    struct Received {
        std::mutex mutex;
        std::string text;
        bool Has(std::string_view part)
        {
            std::lock_guard lock(mutex);
            return text.find(part) != std::string::npos;
        }
    };
    auto received = std::make_shared<Received>();
    HttpRequest request = HttpRequest::Get(database.BaseUrl() + "/room.json").SetHeader("Accept", "text/event-stream");
    // The view does not own its bytes, so they are copied at once. Returning true keeps the
    // transfer open.
    request.onBodyChunk = [received](std::string_view chunk) {
        std::lock_guard lock(received->mutex);
        received->text.append(chunk);
        return true;
    };
    bool calledBack = false;
    const auto handle = client->Send(std::move(request), [&](const Outcome&) { calledBack = true; });

    ASSERT_TRUE(database.WaitForOpenStreams("room", 1));
    // Changed after the stream is open, so 1 arrives as the opening event and 2 as an update over
    // the same connection.
    database.Set("room", 2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // An open stream gives no outcome to wait for, so the text is polled, with a deadline against
    // hanging. Pumping the queue meanwhile would reveal a callback that comes too soon.
    while (!received->Has(R"("data":2)") && std::chrono::steady_clock::now() < deadline) {
        queue.RunPending();
        std::this_thread::yield();
    }
    EXPECT_TRUE(received->Has(R"(event: put)"
                              "\n"
                              R"(data: {"data":1,"path":"/"})"));
    EXPECT_TRUE(received->Has(R"("data":2)"));

    client->Cancel(handle);
    // The count falling to zero at the server proves that the connection was closed and not just
    // the callback dropped.
    EXPECT_TRUE(database.WaitForOpenStreams("room", 0));
    queue.RunPending();
    EXPECT_FALSE(calledBack);
}

// A consumer that refuses a chunk ends the transfer as a failure; an error status is buffered for
// the callback instead of streamed.
TEST_F(HttpClientTest, StreamConsumerCanCloseAndErrorBodiesAreNotStreamed)
{
    testsupport::FakeRealtimeDatabase database(server);
    HttpRequest refused = HttpRequest::Get(database.BaseUrl() + "/a.json").SetHeader("Accept", "text/event-stream");
    refused.onBodyChunk = [](std::string_view) { return false; };
    // Unlike Cancel, a refusal by the consumer is reported: SendAndWait gets its callback, with a
    // failure.
    const Outcome closed = SendAndWait(std::move(refused));
    EXPECT_FALSE(closed);
    EXPECT_TRUE(database.WaitForOpenStreams("a", 0));

    database.RequireToken("t");
    // Atomic because the consumer may run on another thread than the test.
    std::atomic<int> chunks = 0;
    HttpRequest denied = HttpRequest::Get(database.BaseUrl() + "/a.json").SetHeader("Accept", "text/event-stream");
    denied.onBodyChunk = [&chunks](std::string_view) {
        ++chunks;
        return true;
    };
    const Outcome answer = SendAndWait(std::move(denied));
    // A 401 is an answer even for a streaming request. Its body is gathered in the response, so
    // the caller can read the reason without its event reader being fed an error text.
    ASSERT_TRUE(answer) << answer.GetError().message;
    EXPECT_EQ(answer->statusCode, 401);
    EXPECT_NE(answer->body.find("Permission denied"), std::string::npos);
    EXPECT_EQ(chunks.load(), 0);
}

TEST_F(HttpClientTest, PutAndPatchSendTheirMethodAndBody)
{
    testsupport::FakeRealtimeDatabase database(server);
    // PostJson supplies the body and its content type; changing the method afterwards turns it
    // into a PUT.
    HttpRequest put = HttpRequest::PostJson(database.BaseUrl() + "/a.json", R"({"x":1,"y":2})");
    put.method = platform::net::HttpMethod::PUT;
    ASSERT_TRUE(SendAndWait(std::move(put)));
    HttpRequest patch = HttpRequest::PostJson(database.BaseUrl() + "/a.json", R"({"y":3})");
    patch.method = platform::net::HttpMethod::PATCH;
    ASSERT_TRUE(SendAndWait(std::move(patch)));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[1].method, "PATCH");
    EXPECT_EQ(requests[1].body, R"({"y":3})");
    // PUT stores the whole object and PATCH merges into it: x stays 1 while y goes from 2 to 3. A
    // PATCH handled as a PUT would have lost x.
    EXPECT_EQ(database.Get("a"), nlohmann::json::parse(R"({"x":1,"y":3})"));
}
