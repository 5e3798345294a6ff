// The realtime database under load, as the live bid list listens: child-added and child-changed
// listeners on an auction's bids node of 10 000 bids, and a value listener on its end date. The
// fake realtime database streams over loopback through the real HTTP client, event parser and
// apply path; the frame clock is simulated (60 frames a second), so a minute of updates takes
// well under a minute. Main-thread time is the main thread's CPU time running what the client
// delivered (so that other load on the machine does not count).
//
// Counters: us_per_event (main-thread time per update), longest_frame_ms (the most main-thread
// time one frame spent on updates), first_load_ms and first_load_frames (the longest of the frames
// in which the listeners first hear the 10 000 bids, and how many they are), frames (frames until
// the last update was heard).
#include <benchmark/benchmark.h>

#include "platform/net/HttpClient.h"
#include "platform/services/RealtimeDatabaseClient.h"
#include "support/DeliveryQueue.h"
#include "support/FakeGameServer.h"
#include "support/FakeRealtimeDatabase.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include <time.h>

namespace {

using platform::services::DataSnapshot;
using platform::services::RealtimeDatabaseClient;

// The calling thread's CPU time, in milliseconds.
double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

constexpr int BIDS = 10'000;
constexpr int FRAMES_PER_SECOND = 60;
constexpr int SECONDS = 60;
const std::string BIDS_PATH = "single_player_auctions/a1/bids";

nlohmann::json Bid(int club, int hardCoins)
{
    const std::string n = std::to_string(club);
    return {{"team_id", "team-" + n}, {"user_id", "user-" + n}, {"user_picture", "https://pictures.test/" + n + ".png"},
        {"user_name", "Manager " + n}, {"hard_coins", hardCoins}, {"soft_coins", 1.5}};
}

struct Load {
    testsupport::FakeGameServer server;
    testsupport::DeliveryQueue queue;
    std::shared_ptr<platform::net::HttpClient> http = std::make_shared<platform::net::HttpClient>(queue.Deliver());
    std::unique_ptr<testsupport::FakeRealtimeDatabase> database;
    std::shared_ptr<RealtimeDatabaseClient> client;
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    long heard = 0;
    std::size_t rawBytes = 0;

    Load()
    {
        server.Start();
        database = std::make_unique<testsupport::FakeRealtimeDatabase>(server);
        nlohmann::json bids = nlohmann::json::object();
        for (int i = 0; i < BIDS; ++i) bids["b" + std::to_string(i)] = Bid(i, 100);
        database->Set(BIDS_PATH, bids);
        database->Set("single_player_auctions/a1/end_date", "2026-12-27 20:00:00");
        RealtimeDatabaseClient::Options options;
        options.baseUrl = database->BaseUrl();
        client = RealtimeDatabaseClient::Create(options, http, queue.Deliver());
        // The bid list reads each bid's raw JSON.
        const auto onBid = [this](const platform::Result<DataSnapshot>& bid) {
            if (bid) {
                rawBytes += bid->GetRawJsonValue().size();
                ++heard;
            }
        };
        client->ListenChild(BIDS_PATH, RealtimeDatabaseClient::ChildEvent::ADDED, owner, onBid);
        client->ListenChild(BIDS_PATH, RealtimeDatabaseClient::ChildEvent::CHANGED, owner, onBid);
        client->ListenValue("single_player_auctions/a1/end_date", owner, [](const auto&) {});
    }

    ~Load()
    {
        client.reset();
        database.reset();
        server.Stop();
    }

    // Runs delivered work until `count` bids were heard: the work of one frame, however many
    // times it has to wait for the stream.
    double HearUntil(long count)
    {
        double spent = 0;
        while (heard < count) {
            queue.WaitForTasks(1, std::chrono::seconds(10));
            const double start = ThreadMilliseconds();
            queue.RunPending();
            spent += ThreadMilliseconds() - start;
        }
        return spent;
    }

    // Runs frames, one batch of delivered work each, until `count` bids were heard.
    void FramesUntil(long count, double& total, double& longest, long& frames)
    {
        while (heard < count) {
            queue.WaitForTasks(1, std::chrono::seconds(10));
            const double start = ThreadMilliseconds();
            queue.RunPending();
            const double frame = ThreadMilliseconds() - start;
            total += frame;
            longest = std::max(longest, frame);
            ++frames;
        }
    }

    void WriteUpdate(long n)
    {
        const int club = static_cast<int>((n * 7919) % BIDS);
        database->Set(BIDS_PATH + "/b" + std::to_string(club), Bid(club, 101 + static_cast<int>(n)));
    }
};

constexpr long UPDATES = 50L * SECONDS;

// The frames in which the listeners first hear every bid: the longest one's time, and how many.
std::pair<double, long> FirstLoad(Load& load)
{
    double total = 0;
    double longest = 0;
    long frames = 0;
    load.FramesUntil(BIDS, total, longest, frames);
    return {longest, frames};
}

void Report(benchmark::State& state, std::pair<double, long> firstLoad, double longest, double total, long frames)
{
    state.counters["first_load_ms"] = firstLoad.first;
    state.counters["first_load_frames"] = static_cast<double>(firstLoad.second);
    state.counters["longest_frame_ms"] = longest;
    state.counters["us_per_event"] = total * 1000.0 / static_cast<double>(UPDATES);
    state.counters["frames"] = static_cast<double>(frames);
}

// 50 bids a second for a minute: each frame writes the bids due by its end and hears them.
void UpdatesAtFiftyASecond(benchmark::State& state)
{
    for (auto _ : state) {
        Load load;
        const auto firstLoad = FirstLoad(load);
        double total = 0;
        double longest = 0;
        long written = 0;
        for (long frame = 0; frame < long{FRAMES_PER_SECOND} * SECONDS; ++frame) {
            for (const long due = (frame + 1) * 50 / FRAMES_PER_SECOND; written < due; ++written) {
                load.WriteUpdate(written);
            }
            const double spent = load.HearUntil(BIDS + written);
            total += spent;
            longest = std::max(longest, spent);
        }
        Report(state, firstLoad, longest, total, long{FRAMES_PER_SECOND} * SECONDS);
    }
}
BENCHMARK(UpdatesAtFiftyASecond)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same minute of bids written at once, as a fast stream sends them: the frames it takes the
// main thread to catch up, and the most any one of them spends.
void MinuteOfUpdatesAtOnce(benchmark::State& state)
{
    for (auto _ : state) {
        Load load;
        const auto firstLoad = FirstLoad(load);
        for (long n = 0; n < UPDATES; ++n) load.WriteUpdate(n);
        double total = 0;
        double longest = 0;
        long frames = 0;
        load.FramesUntil(BIDS + UPDATES, total, longest, frames);
        Report(state, firstLoad, longest, total, frames);
    }
}
BENCHMARK(MinuteOfUpdatesAtOnce)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
