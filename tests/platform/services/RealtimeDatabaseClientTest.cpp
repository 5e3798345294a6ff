/*
 * Tests RealtimeDatabaseClient against a fake database on a local HTTP server: reads, writes and
 * listeners fed by an event stream. Notices wait in a delivery queue until a test pumps it, and
 * reconnections wait in a ManualSchedule until the test advances its clock, so order and timing
 * can be checked step by step. Listeners write what they hear into a Log, whose lines are compared
 * with the exact expected sequence. The last two tests replace these helpers with the engine's
 * main-thread queue and frame clock.
 */
#include "platform/services/RealtimeDatabaseClient.h"

#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/TaskPool.h"
#include "platform/net/HttpClient.h"
#include "support/DeliveryQueue.h"
#include "support/FakeGameServerTest.h"
#include "support/FakeRealtimeDatabase.h"
#include "support/FramePump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::services::DatabaseError;
using platform::services::DataSnapshot;
using platform::services::RealtimeDatabaseClient;
using ChildEvent = RealtimeDatabaseClient::ChildEvent;
using nlohmann::json;
using Snapshot = platform::Result<DataSnapshot>;

// Reconnections wait here until the test moves the clock.
class ManualSchedule {
public:
    // The returned function refers to this object, so the schedule has to outlive each client that
    // was given it.
    RealtimeDatabaseClient::Schedule Function()
    {
        return [this](std::chrono::milliseconds delay, std::function<void()> work) {
            // `delays` keeps every requested delay even after its work has run. Tests use its
            // length to see that a reconnection was planned and its contents to check the backoff.
            delays.push_back(delay);
            pending.push_back({now + delay, std::move(work)});
        };
    }
    void Advance(std::chrono::milliseconds by)
    {
        now += by;
        while (true) {
            // The search starts over after each piece of work, because running one may add others
            // and invalidate iterators. Work that becomes due within the same step runs too, in
            // the order it was added and not by due time.
            const auto due = std::find_if(pending.begin(), pending.end(), [&](const auto& p) { return p.due <= now; });
            if (due == pending.end()) return;
            // The work is moved out and its entry erased before the call. Running it in place
            // would be wrong, since it may schedule again and make the vector reallocate.
            auto work = std::move(due->work);
            pending.erase(due);
            work();
        }
    }

    std::vector<std::chrono::milliseconds> delays;

private:
    struct Pending {
        std::chrono::milliseconds due;
        std::function<void()> work;
    };
    std::chrono::milliseconds now{0};
    std::vector<Pending> pending;
};

// Every notice a listener heard, as "kind key value" lines.
struct Log {
    std::vector<std::string> lines;
    std::vector<platform::Error> errors;

    // The callback refers to this Log, so the Log must live as long as the listener can be called.
    // Errors go into their own list and add no line, which lets a test check that a listener heard
    // one and not the other.
    RealtimeDatabaseClient::SnapshotCallback Record(std::string kind)
    {
        return [this, kind](const Snapshot& snapshot) {
            if (!snapshot) {
                errors.push_back(snapshot.GetError());
                return;
            }
            lines.push_back(kind + " " + snapshot->Key() + " " + snapshot->GetRawJsonValue());
        };
    }
};

class RealtimeDatabaseClientTest : public testsupport::FakeGameServerTest {
protected:
    void SetUp() override
    {
        FakeGameServerTest::SetUp();
        client = MakeClient();
    }

    RealtimeDatabaseClient::Options BaseOptions(std::string token = "id-token-1", bool parseOnWorker = false)
    {
        RealtimeDatabaseClient::Options options;
        if (parseOnWorker) {
            // Parsing is handed to a worker thread only on request; otherwise the option keeps its
            // default.
            options.parseOffMainThread = [this](std::function<void()> work) { workers.Post(std::move(work)); };
        }
        options.baseUrl = database->BaseUrl();
        options.idToken = [token] { return token; };
        options.schedule = schedule.Function();
        return options;
    }

    std::shared_ptr<RealtimeDatabaseClient> MakeClient(std::string token = "id-token-1", bool parseOnWorker = false)
    {
        return MakeClient(BaseOptions(std::move(token), parseOnWorker));
    }

    std::shared_ptr<RealtimeDatabaseClient> MakeClient(const RealtimeDatabaseClient::Options& options)
    {
        // With the queue as the place of delivery, no callback reaches a test before it pumps.
        return RealtimeDatabaseClient::Create(options, http, queue.Deliver());
    }

    // The fixture's client, with some bound of its options set otherwise.
    void Adjust(const std::function<void(RealtimeDatabaseClient::Options&)>& adjust)
    {
        // The previous client is released by the assignment, so a test calls this before it
        // registers listeners.
        auto options = BaseOptions();
        adjust(options);
        client = MakeClient(options);
    }

    bool Pump(const std::function<bool()>& done) { return queue.PumpUntil(done); }

    // Listens for values and every child notice at `path` into `log`.
    void ListenAll(RealtimeDatabaseClient& on, const std::string& path, Log& log)
    {
        // Four listeners on one path. For an existing node the first notices are a value line and
        // one added line per child; the changed and removed listeners stay silent until something
        // is written.
        on.ListenValue(path, owner, log.Record("value"));
        on.ListenChild(path, ChildEvent::ADDED, owner, log.Record("added"));
        on.ListenChild(path, ChildEvent::CHANGED, owner, log.Record("changed"));
        on.ListenChild(path, ChildEvent::REMOVED, owner, log.Record("removed"));
    }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // client goes before the schedule, the HTTP client, the worker and the queue that it was
    // given.
    testsupport::DeliveryQueue queue;
    platform::engine::TaskPool workers{1};
    std::shared_ptr<platform::net::HttpClient> http = std::make_shared<platform::net::HttpClient>(queue.Deliver());
    std::unique_ptr<testsupport::FakeRealtimeDatabase> database
        = std::make_unique<testsupport::FakeRealtimeDatabase>(server);
    ManualSchedule schedule;
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    std::shared_ptr<RealtimeDatabaseClient> client;
};

TEST_F(RealtimeDatabaseClientTest, ListenerSeesWritesOfAnotherClientWithTheBearerToken)
{
    database->RequireToken("id-token-1");
    auto other = MakeClient("id-token-1", true);
    Log log;
    client->ListenValue("auctions/7/end_date", owner, log.Record("value"));
    // The first value, null for a path without data, is awaited before the write. Otherwise the
    // listener might see only the written state, and the count of two lines below would never be
    // reached.
    ASSERT_TRUE(Pump([&] { return log.lines.size() == 1; }));
    EXPECT_EQ(log.lines[0], "value end_date null");

    std::optional<platform::Result<>> written;
    other->Set("auctions/7/end_date", "2026-12-27 20:00:00", owner, [&](const platform::Result<>& r) { written = r; });
    // The writer's answer and the listener's notice travel on different connections, so the wait
    // asks for both and assumes no order between them.
    ASSERT_TRUE(Pump([&] { return written.has_value() && log.lines.size() == 2; }));
    EXPECT_TRUE(*written) << written->GetError().message;
    EXPECT_EQ(log.lines[1], R"(value end_date "2026-12-27 20:00:00")");

    std::optional<Snapshot> read;
    other->Read("auctions/7", owner, [&](const Snapshot& s) { read = s; });
    ASSERT_TRUE(Pump([&] { return read.has_value(); }));
    ASSERT_TRUE(*read) << read->GetError().message;
    EXPECT_EQ((*read)->Key(), "7");
    EXPECT_EQ((*read)->Child("end_date").GetRawJsonValue(), R"("2026-12-27 20:00:00")");

    const auto requests = server.Requests();
    // One request each for the listener, the write and the read. The listener's is known to be the
    // first because its value was awaited before the others were sent.
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.Header("Authorization"), "Bearer id-token-1") << request.method << " " << request.path;
    }
    EXPECT_EQ(requests[0].path, "/rtdb/auctions/7/end_date.json");
    EXPECT_EQ(requests[0].Header("Accept"), "text/event-stream");
}

TEST_F(RealtimeDatabaseClientTest, AWrongTokenIsRefusedToReadsWritesAndListeners)
{
    database->RequireToken("id-token-1");
    auto stranger = MakeClient("expired");
    Log log;
    std::optional<Snapshot> read;
    std::optional<platform::Result<>> written;
    stranger->ListenValue("a", owner, log.Record("value"));
    stranger->Read("a", owner, [&](const Snapshot& s) { read = s; });
    stranger->Update("a", json{{"b", 1}}, owner, [&](const platform::Result<>& r) { written = r; });
    ASSERT_TRUE(Pump([&] { return read && written && log.errors.size() == 1; }));
    const auto code = [](const platform::Error& e) { return static_cast<DatabaseError>(e.code); };
    EXPECT_EQ(code(read->GetError()), DatabaseError::PERMISSION_DENIED);
    EXPECT_EQ(code(written->GetError()), DatabaseError::PERMISSION_DENIED);
    EXPECT_EQ(code(log.errors[0]), DatabaseError::PERMISSION_DENIED);
    EXPECT_TRUE(log.lines.empty());
    // A refused listener is ended for good: no reconnection is planned, as trying again with the
    // same token would be refused again.
    EXPECT_TRUE(schedule.delays.empty());
    // The database still has nothing at the path, so the refused update left no trace.
    EXPECT_EQ(database->Get("a"), nullptr);
}

// Puts and patches at, below and above the listened path, from the server and from a client.
TEST_F(RealtimeDatabaseClientTest, PutAndPatchAtNestedPathsRaiseChildNotices)
{
    database->Set("auction/bids/b0", json{{"hard_coins", 1}});
    Log log;
    ListenAll(*client, "auction/bids", log);
    ASSERT_TRUE(Pump([&] { return log.lines.size() == 2; }));
    EXPECT_EQ(log.lines,
        (std::vector<std::string>{
            R"(value bids {"b0":{"hard_coins":1}})",
            R"(added b0 {"hard_coins":1})",
        }));

    // Each step makes one write and lists the complete lines it must cause. The steps build on
    // each other, so a changed step alters what the later ones expect.
    struct Step {
        std::function<void()> write;
        std::vector<std::string> heard;
    };
    // Within one write the child lines come first and the value line closes it, so a value
    // listener sees the finished state. A patch touching two children still raises a single value
    // line.
    const std::vector<Step> steps{
        {[&] {
             database->Set("auction/bids/b1", json{{"hard_coins", 5}});
         },
            {R"(added b1 {"hard_coins":5})", R"(value bids {"b0":{"hard_coins":1},"b1":{"hard_coins":5}})"}},
        {[&] {
             // The keys of this patch are paths: one replaces a number inside b1, the other adds a
             // field to b0. Both children count as changed, and each line shows the whole child
             // and not just the written part.
             database->Update("auction/bids", json{{"b1/hard_coins", 7}, {"b0/user", "u"}});
         },
            {R"(changed b0 {"hard_coins":1,"user":"u"})", R"(changed b1 {"hard_coins":7})",
                R"(value bids {"b0":{"hard_coins":1,"user":"u"},"b1":{"hard_coins":7}})"}},
        // A write above the listened path arrives as a put of the whole subtree.
        {[&] {
             // end_date lies beside the listened path and must not appear in any line; only the
             // loss of b1 is heard.
             database->Update("auction", json{{"bids/b1", nullptr}, {"end_date", "x"}});
         },
            {R"(removed b1 {"hard_coins":7})", R"(value bids {"b0":{"hard_coins":1,"user":"u"}})"}},
        // A write deep below a child changes that child.
        {[&] { client->Set("auction/bids/b0/user", nullptr, owner, nullptr); },
            {R"(changed b0 {"hard_coins":1})", R"(value bids {"b0":{"hard_coins":1}})"}},
        {[&] {
             // The removal is heard before the addition although both come from one patch.
             client->Update("auction/bids", json{{"b2", {{"hard_coins", 9}}}, {"b0", nullptr}}, owner, nullptr);
         },
            {R"(removed b0 {"hard_coins":1})", R"(added b2 {"hard_coins":9})",
                R"(value bids {"b2":{"hard_coins":9}})"}},
        // Removing the last child leaves nothing there.
        {[&] { database->Set("auction/bids/b2/hard_coins", nullptr); },
            {R"(removed b2 {"hard_coins":9})", "value bids null"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        log.lines.clear();
        steps[i].write();
        // Waiting for at least the expected number of lines lets surplus lines already heard reach
        // the comparison below, which then fails and shows them.
        EXPECT_TRUE(Pump([&] { return log.lines.size() >= steps[i].heard.size(); })) << "step " << i;
        EXPECT_EQ(log.lines, steps[i].heard) << "step " << i;
    }
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(RealtimeDatabaseClientTest, ADroppedStreamResumesWithBackoffAndRaisesOnlyWhatChanged)
{
    database->Set("x", json{{"a", 1}, {"b", 2}});
    Log log;
    ListenAll(*client, "x", log);
    ASSERT_TRUE(Pump([&] { return log.lines.size() == 3; }));

    log.lines.clear();
    database->DropStreams();
    // Once the reconnection has been planned the stream is down, and it stays down until the
    // schedule is advanced. The two writes that follow therefore happen unheard, and the client
    // can learn of them only by comparing states on resuming.
    ASSERT_TRUE(Pump([&] { return schedule.delays.size() == 1; }));
    database->Set("x/a", 5);
    database->Set("x/c", 3);

    // While the server refuses connections every attempt waits twice as long as the last.
    server.RefuseConnections();
    // The port is remembered because the server has to come back at the address the client already
    // uses.
    const int port = server.Port();
    for (std::size_t attempt = 1; attempt < 4; ++attempt) {
        // Advancing by the latest delay makes precisely that attempt due. It fails against the
        // refusing server and plans the next one, which gives 1000, 2000, 4000 and 8000 ms over
        // the loop.
        schedule.Advance(schedule.delays.back());
        ASSERT_TRUE(Pump([&] { return schedule.delays.size() == attempt + 1; }));
    }
    using std::chrono::milliseconds;
    EXPECT_EQ(schedule.delays,
        (std::vector<milliseconds>{milliseconds(1000), milliseconds(2000), milliseconds(4000), milliseconds(8000)}));
    server.Start(port);
    // One millisecond short of the 8000, no attempt may be made; the next millisecond starts it.
    schedule.Advance(schedule.delays.back() - milliseconds(1));
    EXPECT_EQ(database->OpenStreams("x"), 0u);
    schedule.Advance(milliseconds(1));
    ASSERT_TRUE(Pump([&] { return log.lines.size() == 3; }));
    // The resumed stream brings the whole subtree, and the client raises the difference: c is new,
    // a went from 1 to 5, and b is not mentioned because it is still 2.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"added c 3", "changed a 5", R"(value x {"a":5,"b":2,"c":3})"}));

    // A resumed stream that brings nothing new raises nothing; the backoff starts over.
    log.lines.clear();
    database->DropStreams();
    ASSERT_TRUE(Pump([&] { return schedule.delays.size() == 5; }));
    // The successful connection in between has reset the backoff from 8000 to 1000 ms.
    EXPECT_EQ(schedule.delays.back(), milliseconds(1000));
    schedule.Advance(milliseconds(1000));
    ASSERT_TRUE(database->WaitForOpenStreams("x", 1));
    database->Set("y", 1);
    // The write to b is the first thing heard since the log was cleared. Had the resumed stream
    // repeated its unchanged state, extra lines would stand before it, and the write to y would
    // show as well if it were heard.
    database->Set("x/b", 4);
    ASSERT_TRUE(Pump([&] { return log.lines.size() == 2; }));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"changed b 4", R"(value x {"a":5,"b":4,"c":3})"}));
    EXPECT_TRUE(log.errors.empty());
}

// One bad or ending event ends the listeners of its stream with an error and nothing else; the
// listeners of another path go on. A keep-alive changes nothing.
TEST_F(RealtimeDatabaseClientTest, EndingAndHostileEventsEndOnlyTheirListener)
{
    struct Case {
        const char* name;
        std::string bytes;
        DatabaseError error;
    };
    // Brackets are opened and closed in equal number, so the text is valid JSON and only its depth
    // can make the client refuse it.
    const std::string deep = R"(event: put)"
                             "\n"
                             R"(data: {"path":"/","data":)"
        + std::string(100000, '[') + std::string(100000, ']') + "}\n\n";
    // Cases marked NONE must leave the stream working, including an event name the client does not
    // know. The others must end it with the given code; a cancel and a revoked token have codes of
    // their own, and malformed or oversized events share BAD_EVENT.
    const std::vector<Case> cases{
        {"keep-alive", "event: keep-alive\ndata: null\n\n", DatabaseError::NONE},
        {"unknown event", "event: rules_changed\ndata: {}\n\n", DatabaseError::NONE},
        {"cancel", "event: cancel\ndata: \"Permission denied\"\n\n", DatabaseError::CANCELLED},
        {"auth_revoked", "event: auth_revoked\ndata: \"credential is no longer valid\"\n\n",
            DatabaseError::AUTH_REVOKED},
        {"not JSON", "event: put\ndata: {\"path\": \"/\", \"data\": nope\n\n", DatabaseError::BAD_EVENT},
        {"no path", "event: patch\ndata: {\"data\": {}}\n\n", DatabaseError::BAD_EVENT},
        {"patch of no object", "event: patch\ndata: {\"path\":\"/\",\"data\":3}\n\n", DatabaseError::BAD_EVENT},
        {"bad path", "event: put\ndata: {\"path\":\"/a/../b\",\"data\":3}\n\n", DatabaseError::BAD_EVENT},
        {"100 000 deep", deep, DatabaseError::BAD_EVENT},
        {"50 MB", "event: put\ndata: {\"path\":\"/\",\"data\":\"" + std::string(50u << 20, 'x') + "\"}\n\n",
            DatabaseError::BAD_EVENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both nodes are put back to 0 for each case, so that the later write of 1 is a real
        // change every time.
        database->Set("victim", json{{"v", 0}});
        database->Set("bystander", json{{"v", 0}});
        Log victim;
        Log bystander;
        const auto victimValue = client->ListenValue("victim", owner, victim.Record("value"));
        const auto victimChild = client->ListenChild("victim", ChildEvent::CHANGED, owner, victim.Record("changed"));
        const auto bystanderValue = client->ListenValue("bystander", owner, bystander.Record("value"));
        ASSERT_TRUE(Pump([&] { return victim.lines.size() == 1 && bystander.lines.size() == 1; }));

        // The raw event goes out ahead of the writes on the same stream. The change to victim/v
        // can thus be heard only if the event did not end the listeners.
        database->SendRaw("victim", c.bytes);
        database->Set("victim/v", 1);
        database->Set("bystander/v", 1);
        if (c.error == DatabaseError::NONE) {
            // Three lines for the victim: its first value, then the changed child and the new
            // value after the write. The bystander has no child listener and gets two.
            ASSERT_TRUE(Pump([&] { return victim.lines.size() == 3 && bystander.lines.size() == 2; }));
            EXPECT_EQ(victim.lines[2], R"(value victim {"v":1})");
            EXPECT_TRUE(victim.errors.empty());
        } else {
            // Both listeners on the victim's path hear the error, since they share the stream that
            // ended.
            ASSERT_TRUE(Pump([&] { return victim.errors.size() == 2 && bystander.lines.size() == 2; }));
            EXPECT_EQ(static_cast<DatabaseError>(victim.errors[0].code), c.error) << victim.errors[0].message;
            EXPECT_EQ(static_cast<DatabaseError>(victim.errors[1].code), c.error);
            EXPECT_EQ(victim.lines.size(), 1u);
            EXPECT_TRUE(database->WaitForOpenStreams("victim", 0));
            // These endings are final. Unlike a dropped connection they plan no reconnection.
            EXPECT_TRUE(schedule.delays.empty());
        }
        EXPECT_EQ(bystander.lines[1], R"(value bystander {"v":1})");
        EXPECT_TRUE(bystander.errors.empty());
        // In the failing cases the victim's listeners have already been ended by the error, and
        // removing them once more must do no harm.
        client->RemoveListener(victimValue);
        client->RemoveListener(victimChild);
        client->RemoveListener(bystanderValue);
        EXPECT_TRUE(database->WaitForOpenStreams("victim", 0));
        EXPECT_TRUE(database->WaitForOpenStreams("bystander", 0));
        queue.RunPending();
        // The counts are the same as before the removal, so nothing further was raised by removing
        // the listeners or by work still in the queue.
        EXPECT_EQ(victim.lines.size(), c.error == DatabaseError::NONE ? 3u : 1u);
    }
}

// Listeners of one path share one stream; a late one hears the current state on its own, and
// the stream closes with the last listener.
TEST_F(RealtimeDatabaseClientTest, ListenersOfOnePathShareAStream)
{
    database->Set("bids", json{{"a", 1}, {"b", 2}});
    Log first;
    const auto firstId = client->ListenChild("bids", ChildEvent::ADDED, owner, first.Record("added"));
    ASSERT_TRUE(Pump([&] { return first.lines.size() == 2; }));

    Log late;
    // Slashes at the ends do not make another path: "/bids/" joins the stream opened for "bids",
    // as the count of one open stream below confirms.
    const auto lateId = client->ListenChild("/bids/", ChildEvent::ADDED, owner, late.Record("added"));
    // The state is already known to the client, yet the late listener hears it through the queue
    // and not inside the call.
    EXPECT_TRUE(late.lines.empty());
    ASSERT_TRUE(Pump([&] { return late.lines.size() == 2; }));
    EXPECT_EQ(late.lines, (std::vector<std::string>{"added a 1", "added b 2"}));
    // Only the newcomer is told of the existing children; the first listener does not hear them
    // again.
    EXPECT_EQ(first.lines.size(), 2u);
    EXPECT_EQ(database->OpenStreams("bids"), 1u);

    // A listener whose owner is gone hears nothing, and holds no stream open.
    Log orphan;
    auto shortLived = std::make_shared<int>(0);
    client->ListenValue("bids", shortLived, orphan.Record("value"));
    shortLived.reset();

    database->Set("bids/c", 3);
    ASSERT_TRUE(Pump([&] { return first.lines.size() == 3 && late.lines.size() == 3; }));
    EXPECT_EQ(late.lines.back(), "added c 3");

    client->RemoveListener(firstId);
    EXPECT_EQ(database->OpenStreams("bids"), 1u);
    client->RemoveListener(lateId);
    // The orphaned listener was never removed by id. The stream closes all the same, so a listener
    // without its owner does not count as one.
    EXPECT_TRUE(database->WaitForOpenStreams("bids", 0));
    EXPECT_TRUE(orphan.lines.empty());
}

// As an auction's node listener does: it detaches itself on the child it waited for.
TEST_F(RealtimeDatabaseClientTest, AListenerMayRemoveItselfWhileItHearsChildren)
{
    database->Set("auction", json{{"a", 1}, {"bids", json{{"x", 1}}}, {"z", 2}});
    std::vector<std::string> heard;
    // Both ids are declared ahead of the listeners because the callback reads them through
    // references. They are set by the time it runs, as first notices come later through the queue.
    RealtimeDatabaseClient::ListenerId id = 0;
    RealtimeDatabaseClient::ListenerId valueId = 0;
    id = client->ListenChild("auction", ChildEvent::ADDED, owner, [&](const Snapshot& child) {
        ASSERT_TRUE(child);
        heard.push_back(child->Key());
        if (child->Key() == "bids") {
            client->RemoveListener(id);
            // The last listener goes too, ending the subscription in the middle of its first notices.
            client->RemoveListener(valueId);
        }
    });
    valueId = client->ListenValue("auction", owner, [&](const Snapshot&) { heard.push_back("value"); });
    ASSERT_TRUE(Pump([&] { return heard.size() == 2; }));
    EXPECT_TRUE(database->WaitForOpenStreams("auction", 0));
    database->Set("auction/c", 3);
    queue.RunPending();
    // Child z and the value listener would have been next. Neither is heard, so the removal takes
    // effect within the round of notices already under way, and the later write to c finds nobody.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "bids"}));
}

// The client lives through the notices whose listener lets go of it (AddressSanitizer watches).
TEST_F(RealtimeDatabaseClientTest, AListenerMayReleaseTheClientWhileItHears)
{
    database->Set("bids", json{{"a", 1}, {"b", 2}});
    std::vector<std::string> heard;
    // A weak pointer watches the client without keeping it alive, which allows the check that it
    // is really gone at the end.
    const std::weak_ptr<RealtimeDatabaseClient> watched = client;
    client->ListenChild("bids", ChildEvent::ADDED, owner, [&](const Snapshot& child) {
        ASSERT_TRUE(child);
        heard.push_back(child->Key());
        // This drops the test's only owning reference in the middle of the first notice. For b the
        // pointer is already empty and resetting it does nothing.
        client.reset();
    });
    ASSERT_TRUE(Pump([&] { return !heard.empty(); }));
    // Pumping stops as soon as one key is there, yet both are expected: the round of notices that
    // has begun is finished even though the listener let go of the client.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(database->WaitForOpenStreams("bids", 0));
}

TEST_F(RealtimeDatabaseClientTest, BadPathsFailWithoutARequest)
{
    std::optional<Snapshot> read;
    std::optional<platform::Result<>> written;
    Log log;
    client->Read("a/../b", owner, [&](const Snapshot& s) { read = s; });
    client->Set("a/./b", 1, owner, [&](const platform::Result<>& r) { written = r; });
    std::string deep;
    // Forty levels, each with a valid name, so it is the depth of the path that is refused.
    for (int i = 0; i < 40; ++i) deep += "a/";
    client->ListenValue(deep, owner, log.Record("value"));
    client->ListenChild("..", ChildEvent::ADDED, owner, log.Record("added"));
    // Bad paths are reported through the same callbacks as other failures, and listeners hear of
    // them too, so a caller needs no separate check.
    ASSERT_TRUE(Pump([&] { return read && written && log.errors.size() == 2; }));
    EXPECT_EQ(static_cast<DatabaseError>(read->GetError().code), DatabaseError::BAD_PATH);
    EXPECT_EQ(static_cast<DatabaseError>(written->GetError().code), DatabaseError::BAD_PATH);
    for (const auto& error : log.errors) EXPECT_EQ(static_cast<DatabaseError>(error.code), DatabaseError::BAD_PATH);
    EXPECT_TRUE(server.Requests().empty());
}

// The main thread hears of a stream's events once a frame, however many arrived, applies a
// frame's budget of them and raises each change once with where the frame left it.
TEST_F(RealtimeDatabaseClientTest, AStreamsEventsAreRaisedOnceAFrameWithinTheBudget)
{
    Adjust([](auto& options) { options.maxEventsPerFrame = 4; });
    database->Set("x", json{{"n", 0}});
    Log log;
    client->ListenValue("x", owner, log.Record("value"));
    client->ListenChild("x", ChildEvent::CHANGED, owner, log.Record("changed"));
    ASSERT_TRUE(Pump([&] { return log.lines.size() == 1; }));
    log.lines.clear();

    // All ten events travel in one piece of bytes, so they wait together and the budget decides
    // how they are split. Their path /n is relative to the listened node.
    std::string events;
    for (int n = 1; n <= 10; ++n) {
        events += "event: put\ndata: {\"path\":\"/n\",\"data\":" + std::to_string(n) + "}\n\n";
    }
    database->SendRaw("x", events);
    database->EndStreams();
    // The stream's end is delivered after all of its events: one wake-up for them, then the end.
    ASSERT_TRUE(queue.WaitForTasks(2));
    // Notes the total number of lines after each run of the queue, with one run standing for a
    // frame.
    std::vector<std::size_t> heardByFrame;
    while (queue.RunPending() > 0) heardByFrame.push_back(log.lines.size());
    // Ten events at four per frame are applied as 4, 4 and 2. Each frame raises just its final
    // state, so n is heard as 4, 8 and 10, and the numbers in between are not.
    EXPECT_EQ(log.lines,
        (std::vector<std::string>{"changed n 4", R"(value x {"n":4})", "changed n 8", R"(value x {"n":8})",
            "changed n 10", R"(value x {"n":10})"}));
    // Two lines per frame, one for the child and one for the value, give running totals of 2, 4
    // and 6.
    EXPECT_EQ(heardByFrame, (std::vector<std::size_t>{2, 4, 6}));
    EXPECT_TRUE(log.errors.empty());
}

// The existing children reach a new child-added listener a frame's budget at a time; a child added
// meanwhile is heard once, as an addition when the listener has passed its key, in turn otherwise.
TEST_F(RealtimeDatabaseClientTest, AChildAddedListenerHearsTheExistingChildrenAFrameBudgetAtATime)
{
    Adjust([](auto& options) { options.maxEventsPerFrame = 2; });
    database->Set("x", json{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}});
    Log log;
    client->ListenChild("x", ChildEvent::ADDED, owner, log.Record("added"));
    ASSERT_TRUE(Pump([&] { return log.lines.size() == 2; }));
    // With a budget of two, five children need three frames. The first brings a and b, and the
    // listener has then passed every key up to b.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"added a 1", "added b 2"}));

    // Queued behind the next frame's children.
    database->Update("x", json{{"aa", 0}, {"f", 6}});
    // Two tasks must be waiting before the pumping goes on: the next portion of children and,
    // behind it, the update. Without this wait the update might arrive later and the order below
    // would differ.
    ASSERT_TRUE(queue.WaitForTasks(2));
    ASSERT_TRUE(Pump([&] { return log.lines.size() == 7; }));
    // After c and d the update is applied. Key aa sorts before d, which the listener has passed,
    // so it is raised at once as an addition. Key f is still ahead and is heard in its turn after
    // e.
    EXPECT_EQ(log.lines,
        (std::vector<std::string>{
            "added a 1", "added b 2", "added c 3", "added d 4", "added aa 0", "added e 5", "added f 6"}));
    // One more run shows that f, which was both added and reached in turn, is not raised a second
    // time.
    queue.RunPending();
    EXPECT_EQ(log.lines.size(), 7u);
}

// Events that arrive faster than the main thread applies them may wait only so long: past that
// the stream is dropped and resumed as after a failure, which brings the state whole.
TEST_F(RealtimeDatabaseClientTest, AStreamThatOutrunsTheMainThreadIsDroppedAndResumed)
{
    Adjust([](auto& options) { options.maxEventBytes = 1024; });
    database->Set("x", json{{"n", 0}});
    Log log;
    client->ListenValue("x", owner, log.Record("value"));
    ASSERT_TRUE(Pump([&] { return log.lines.size() == 1; }));

    // The main thread takes nothing while the stream brings some 5 KB.
    for (int n = 1; n <= 200; ++n) database->Set("x/n", n);
    // The stream closes although the queue has not been pumped, so the limit is enforced where the
    // events arrive and not where they are applied.
    ASSERT_TRUE(database->WaitForOpenStreams("x", 0, std::chrono::seconds(10)));
    ASSERT_TRUE(Pump([&] { return schedule.delays.size() == 1; }));
    schedule.Advance(schedule.delays.back());
    // Only the last line is compared, because the events taken before the drop may raise values on
    // the way and their number depends on timing.
    ASSERT_TRUE(Pump([&] { return log.lines.back() == R"(value x {"n":200})"; }));
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(database->OpenStreams("x"), 1u);
}

TEST_F(RealtimeDatabaseClientTest, ASubtreePastItsBoundEndsItsListeners)
{
    Adjust([](auto& options) { options.maxSubtreeBytes = 200; });
    // A single value of 300 characters is already more than the 200 bytes allowed for the whole
    // subtree.
    const std::string big(300, 'z');
    struct Case {
        const char* name;
        json start;
        bool grows;
    };
    const std::vector<Case> cases{
        {"grows past it", json{{"a", 1}}, true},
        {"past it from the start", json{{"a", 1}, {"big", big}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting x as a whole also clears what the previous case left there.
        database->Set("x", c.start);
        Log log;
        client->ListenValue("x", owner, log.Record("value"));
        client->ListenChild("x", ChildEvent::ADDED, owner, log.Record("added"));
        if (c.grows) {
            ASSERT_TRUE(Pump([&] { return log.lines.size() == 2; }));
            database->Set("x/big", big);
        }
        ASSERT_TRUE(Pump([&] { return log.errors.size() == 2; }));
        for (const auto& error : log.errors) {
            EXPECT_EQ(static_cast<DatabaseError>(error.code), DatabaseError::TOO_LARGE) << error.message;
        }
        // A subtree that grows too large has been heard while it was small, one value and one
        // added child. One that starts too large is never heard at all.
        EXPECT_EQ(log.lines.size(), c.grows ? 2u : 0u);
        EXPECT_TRUE(database->WaitForOpenStreams("x", 0));
        // No reconnection is planned, for a new stream would bring the same oversized subtree
        // again.
        EXPECT_TRUE(schedule.delays.empty());
    }
}

// A peer that drips an event byte by byte keeps the stream busy but never delivers: the stream is
// dropped once the event has taken too long and resumed as after a failure.
TEST_F(RealtimeDatabaseClientTest, AStreamWhoseEventDripsIsDroppedAndResumed)
{
    Adjust([](auto& options) { options.maxEventDuration = std::chrono::milliseconds(300); });
    database->Set("x", 1);
    Log log;
    client->ListenValue("x", owner, log.Record("value"));
    ASSERT_TRUE(Pump([&] { return log.lines.size() == 1; }));

    // About two seconds for an event the client waits a third of a second for.
    database->Drip("x", "event: put\ndata: {\"path\":\"/\",\"data\":2}\n\n", std::chrono::milliseconds(50));
    // The limit on the event runs in real time, not on the manual schedule, so this wait is given
    // a generous ten seconds.
    ASSERT_TRUE(queue.PumpUntil([&] { return schedule.delays.size() == 1; }, std::chrono::seconds(10)));
    schedule.Advance(schedule.delays.back());
    // Counts the streams opened so far and not those open now: the second one is the resumed
    // stream. Writing before it exists would let 3 arrive as its first state.
    ASSERT_TRUE(database->WaitForStreamsOpened("x", 2));
    database->Set("x", 3);
    ASSERT_TRUE(Pump([&] { return log.lines.size() == 2; }));
    // The 2 never came through whole and must not be heard. The resumed stream started with 1
    // again, which was no change and raised nothing.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"value x 1", "value x 3"}));
    EXPECT_TRUE(log.errors.empty());
}

TEST(RealtimeDatabaseScheduleTest, MainThreadScheduleWaitsForTheClock)
{
    double now = 10.0;
    int ran = 0;
    // The clock counts in seconds and the delay in milliseconds: 1500 ms from 10.0 is due at 11.5.
    const auto schedule = RealtimeDatabaseClient::ScheduleOnMainThread([&now] { return now; });
    schedule(std::chrono::milliseconds(1500), [&ran] { ++ran; });
    // Draining the queue is not enough by itself; the work stays waiting while the clock stands
    // still.
    for (int frame = 0; frame < 3; ++frame) platform::engine::MainThread::Drain();
    now = 11.4;
    platform::engine::MainThread::Drain();
    EXPECT_EQ(ran, 0);
    now = 11.5;
    // The moment of 11.5 itself already counts as due, and the further drain below must not run
    // the work again.
    platform::engine::MainThread::Drain();
    EXPECT_EQ(ran, 1);
    platform::engine::MainThread::Drain();
    EXPECT_EQ(ran, 1);
    // The main-thread queue belongs to the process, so it is emptied here for whichever test comes
    // next.
    platform::engine::MainThread::Clear();
}

// The way the game runs it: the shared HTTP client, notices through the main-thread queue, and
// the reconnection waiting on the frame clock.
TEST(RealtimeDatabaseEngineTest, NoticesAndReconnectionsRunInTheFrameLoop)
{
    platform::engine::Application app;
    testsupport::FakeGameServer server;
    server.Start();
    testsupport::FakeRealtimeDatabase database(server);
    database.Set("x", 1);
    RealtimeDatabaseClient::Options options;
    options.baseUrl = database.BaseUrl();
    // The backoff is measured in unscaled engine time, which moves only when the application is
    // advanced.
    options.schedule = RealtimeDatabaseClient::ScheduleOnMainThread([&app] { return app.GetTime().UnscaledTime(); });
    auto client = RealtimeDatabaseClient::OnSharedHttpClient(options);
    auto owner = std::make_shared<int>(0);
    std::vector<std::string> values;
    client->ListenValue("x", owner, [&](const Snapshot& value) {
        ASSERT_TRUE(value);
        values.push_back(value->GetRawJsonValue());
    });
    ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return values.size() == 1; }));

    database.DropStreams();
    // The write of 2 must fall between the two streams. Waiting for the old one to close makes
    // sure that the new value arrives through a reconnection.
    ASSERT_TRUE(database.WaitForOpenStreams("x", 0));
    database.Set("x", 2);
    // Zero-length frames never reach the backoff: time moves a tenth of a second per look.
    ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] {
        // At a tenth of a second per look, a backoff of 1000 ms takes about ten looks.
        app.Advance(0.1);
        return values.size() == 2;
    }));
    EXPECT_EQ(values, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(database.OpenStreams("x"), 1u);
    // The client goes before the server stops, so the stop does not reach it as another dropped
    // stream to resume.
    client.reset();
    server.Stop();
    platform::engine::MainThread::Clear();
}

} // namespace
