/*
 * Drives RemoteConfigService through real files in a temporary folder and a local fake HTTP
 * server, and checks when, where and whether its completions run. A test sets a source, starts a
 * fetch, then advances frames by hand, since results reach the main thread only while the
 * application is pumped. Completions write into an Outcome on the test's stack, which the test
 * reads between those steps. Fetched values are read back with GetValue only after ActivateAsync.
 */
#include "support/FakeGameServer.h"
#include "support/FramePump.h"

#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/TaskPool.h"
#include "platform/net/HttpClient.h"
#include "platform/services/RemoteConfigService.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::services::RemoteConfigService;

namespace {

// A request handler that holds its answer until the test opens the gate. The bound only keeps a
// client that never lets the test go on from hanging the run; passing it is recorded.
class Gate {
public:
    // The handler captures this gate by pointer, so the gate must outlive any request being held.
    testsupport::FakeGameServer::Handler Hold(std::string body)
    {
        return [this, body = std::move(body)](const testsupport::RecordedRequest&) {
            std::unique_lock lock(mutex);
            // The predicate form returns false only if the gate is still shut after 10 seconds;
            // the answer is sent even then.
            if (!opened.wait_for(lock, 10s, [this] { return open; })) {
                gaveUp = true;
            }
            answered = true;
            // Both kinds of waiter share this condition variable and test their own flag, so a
            // wake-up meant for the other one is harmless.
            opened.notify_all();
            return testsupport::FakeResponse::Json(body);
        };
    }
    void Open()
    {
        {
            const std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
    bool GaveUp()
    {
        const std::lock_guard lock(mutex);
        return gaveUp;
    }
    // Returns once the handler is past its wait, or after 30 seconds regardless. That limit is
    // longer than the handler's own 10, so a held request gets to finish first.
    void WaitAnswered()
    {
        std::unique_lock lock(mutex);
        opened.wait_for(lock, 30s, [this] { return answered; });
    }

private:
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    bool gaveUp = false;
    bool answered = false;
};

// An empty succeeded means the completion never ran, which is different from one that ran and
// reported false.
struct Outcome {
    std::optional<bool> succeeded;
    std::thread::id thread;
};

class RemoteConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "club-remote-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        server.Stop();
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::shared_ptr<RemoteConfigService> NewService()
    {
        // The counter gives each service of a test its own state file, state1.json and then
        // state2.json, so none picks up another's.
        return std::make_shared<RemoteConfigService>(folder / ("state" + std::to_string(++services) + ".json"), http);
    }

    std::string WriteSource(const std::string& name, const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is handed to a service.
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    }

    // The completion keeps a reference, so the Outcome must live until the completion has run or
    // been dropped.
    RemoteConfigService::Completion Record(Outcome& outcome)
    {
        return [&outcome](bool succeeded) {
            outcome.succeeded = succeeded;
            outcome.thread = std::this_thread::get_id();
        };
    }

    // File reads finish on the task pool; their continuation runs at the next frame's drain.
    void FinishFileReads()
    {
        app.GetTaskPool().WaitIdle();
        app.Advance(1.0 / 60.0);
    }

    bool PumpUntil(const std::function<bool()>& done) { return testsupport::PumpFramesUntil(app, done); }

    // Declared first and so destroyed last: the server and the fixture's hold on the HTTP client
    // go before the application does.
    platform::engine::Application app;
    std::shared_ptr<platform::net::HttpClient> http = std::make_shared<platform::net::HttpClient>(
        [](std::function<void()> work) { platform::engine::MainThread::Post(std::move(work)); });
    testsupport::FakeGameServer server;
    std::filesystem::path folder;
    int services = 0;
};

TEST_F(RemoteConfigServiceTest, EveryCompletionRunsOnTheMainThreadAtAFrameNeverDuringTheCall)
{
    const auto service = NewService();
    const struct {
        const char* name;
        std::string source;
        bool succeeded;
    } cases[] = {
        {"file", WriteSource("values.json", R"({"api_timeout": 12})"), true},
        {"missing file", (folder / "missing.json").string(), false},
        {"no source", "", false},
        {"not an object", WriteSource("list.json", "[1, 2]"), false},
    };
    // One service runs all the cases in order, so the failures follow a successful fetch.
    for (const auto& c : cases) {
        service->SetSource(c.source);
        Outcome outcome;
        service->FetchAsync(0s, Record(outcome));
        // Background work is finished here but no frame has run, so a completion called straight
        // from a worker would already show.
        app.GetTaskPool().WaitIdle();
        EXPECT_FALSE(outcome.succeeded) << c.name << ": completed before a frame ran";
        app.Advance(1.0 / 60.0);
        ASSERT_TRUE(outcome.succeeded) << c.name;
        // The checks above only ask whether the optional is filled; this one compares the reported
        // result.
        EXPECT_EQ(*outcome.succeeded, c.succeeded) << c.name;
        EXPECT_EQ(outcome.thread, std::this_thread::get_id()) << c.name;
    }
    service->ActivateAsync();
    // The number 12 reads back as the string "12", and the three failed fetches after it have not
    // discarded it.
    EXPECT_EQ(service->GetValue("api_timeout"), "12");
}

TEST_F(RemoteConfigServiceTest, AnHttpSourceCompletesOnTheMainThread)
{
    server.Serve("/values.json", testsupport::FakeResponse::Json(R"({"api_timeout": "12"})"));
    // The body is well-formed, so only the 500 status can make this fetch fail; its 13 would show
    // up below if it were taken.
    server.Serve("/broken.json", testsupport::FakeResponse::Status(500, R"({"api_timeout": "13"})"));
    server.Start();
    const auto service = NewService();
    for (const auto& [path, succeeded] : {std::pair{"/values.json", true}, std::pair{"/broken.json", false}}) {
        service->SetSource(server.BaseUrl() + path);
        Outcome outcome;
        service->FetchAsync(0s, Record(outcome));
        ASSERT_TRUE(PumpUntil([&] { return outcome.succeeded.has_value(); })) << path;
        EXPECT_EQ(*outcome.succeeded, succeeded) << path;
        EXPECT_EQ(outcome.thread, std::this_thread::get_id()) << path;
    }
    service->ActivateAsync();
    EXPECT_EQ(service->GetValue("api_timeout"), "12");
}

TEST_F(RemoteConfigServiceTest, ASecondFetchWhileTheFirstHangsReturnsAtOnceAndDropsTheFirst)
{
    Gate gate;
    server.Serve("/hang.json", gate.Hold(R"({"api_timeout": "12"})"));
    server.Start();
    const auto service = NewService();
    service->SetSource(server.BaseUrl() + "/hang.json");
    Outcome first;
    service->FetchAsync(0s, Record(first));
    // Makes sure the first request has reached the server before the source changes, so the two
    // fetches really overlap.
    ASSERT_TRUE(server.WaitForRequests(1));

    service->SetSource(WriteSource("values.json", R"({"api_timeout": "7"})"));
    Outcome second;
    service->FetchAsync(0s, Record(second));
    // The gate is still shut here. Had the second call blocked on the first answer, the handler
    // would have run into its 10 second limit and set the flag.
    EXPECT_FALSE(gate.GaveUp()) << "the second fetch waited for the first one's answer";
    gate.Open();

    FinishFileReads();
    ASSERT_TRUE(second.succeeded);
    EXPECT_TRUE(*second.succeeded);

    // The old answer has left the server before a later request through the same client is
    // sent, so by that one's answer the old one would have come in too.
    gate.WaitAnswered();
    server.Serve("/later.json", testsupport::FakeResponse::Json("{}"));
    bool later = false;
    http->Send(platform::net::HttpRequest::Get(server.BaseUrl() + "/later.json"),
        [&later](const platform::net::HttpClient::Outcome&) { later = true; });
    ASSERT_TRUE(PumpUntil([&] { return later; }));
    // Still empty after the late answer: the replaced fetch is dropped without a call, not
    // reported as failed.
    EXPECT_FALSE(first.succeeded);
    service->ActivateAsync();
    // The two sources differ, 12 against 7, so this also shows that the late answer did not
    // overwrite the newer values.
    EXPECT_EQ(service->GetValue("api_timeout"), "7");
}

// The only outside reference goes at the end of the inner block, before any frame could deliver
// the result. The Outcome sits outside that block so that a wrong call would still be seen.
TEST_F(RemoteConfigServiceTest, AServiceThatEndedBeforeItsResultIsNotCalled)
{
    Outcome outcome;
    {
        const auto service = NewService();
        service->SetSource(WriteSource("values.json", R"({"api_timeout": "7"})"));
        service->FetchAsync(0s, Record(outcome));
    }
    FinishFileReads();
    EXPECT_FALSE(outcome.succeeded);
}

// The completion may hold the last reference: the service then ends on the main thread, after it.
TEST_F(RemoteConfigServiceTest, AServiceReleasedByItsOwnCompletionEndsOnTheMainThread)
{
    std::optional<std::thread::id> endedOn;
    bool completed = false;
    {
        // The custom deleter records which thread drops the last reference, as the service is
        // destroyed right there.
        std::shared_ptr<RemoteConfigService> service(
            new RemoteConfigService(folder / "own.json", http), [&endedOn](RemoteConfigService* ended) {
                delete ended;
                endedOn = std::this_thread::get_id();
            });
        service->SetSource(WriteSource("values.json", "{}"));
        // The completion's own copy of the pointer keeps the service alive once the local one is
        // gone.
        service->FetchAsync(0s, [keep = service, &completed](bool) { completed = true; });
    }
    // Nothing has ended yet, because the pending completion still holds the service.
    EXPECT_FALSE(endedOn);
    FinishFileReads();
    EXPECT_TRUE(completed);
    ASSERT_TRUE(endedOn);
    EXPECT_EQ(*endedOn, std::this_thread::get_id());
}

} // namespace
