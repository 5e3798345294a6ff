// The live channel under the largest tutorial chunk (minute 35: five minutes with both teams'
// updates), from the socket frame to LiveMatchDataReceived on the main thread, in its three
// parts: what the I/O thread does with the frame (Engine.IO and Socket.IO framing, the bounded
// JSON check), the worker's reading of the chunk, and the main thread's handling (the socket's
// handler and the raising of the event), the last measured as the main thread's CPU time while
// the npm test server streams the chunk. Goal: at most 0.5 ms of main thread per chunk.
//
// Then the round trip of an "echo" event through the same server on loopback, one at a time,
// beside a Node.js socket.io-client doing the same in the same run (goal: within 2x).
#include <benchmark/benchmark.h>

#include "FirstLaunchFolders.h"
#include "competitions/matches/MatchModel.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "livematch/records/LiveMatchSocketSynchModel.h"
#include "livematch/socket/LiveMatchSocket.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Mapping.h"
#include "platform/net/EngineIoPacket.h"
#include "platform/net/SocketIoClient.h"
#include "platform/net/SocketIoPacket.h"
#include "support/ChildProcess.h"
#include "support/DeliveryQueue.h"
#include "support/SocketIoPeer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <time.h>

namespace {

using platform::net::SocketIoClient;

constexpr int LARGEST_CHUNK_MINUTE = 35;
constexpr int STREAMED_CHUNKS = 200;
constexpr int ROUND_TRIPS = 1000;

double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

const std::string& Chunk()
{
    static const std::string text = [] {
        std::ifstream file(std::string(CLUB_SOURCE_DIR "/assets/Tutorial Live Match/tutorial_live_match_")
            + std::to_string(LARGEST_CHUNK_MINUTE) + ".json");
        std::stringstream read;
        read << file.rdbuf();
        return read.str();
    }();
    return text;
}

const SocketIoClient::Options& Defaults()
{
    static const SocketIoClient::Options options;
    return options;
}

void IoThreadFrame(benchmark::State& state)
{
    const std::string frame = "42[\"match-refresh\"," + Chunk() + "]";
    for (auto _ : state) {
        auto packet = platform::net::EngineIoPacket::Parse(frame);
        auto message = platform::net::SocketIoPacket::Parse(
            packet->data, {.maxBytes = Defaults().maxMessageBytes, .maxDepth = Defaults().maxMessageDepth});
        benchmark::DoNotOptimize(message);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * frame.size()));
}

void WorkerParse(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::json::Parse<LiveMatchSocketSynchModel>(
            Chunk(), "LiveMatchSocketSynchModel", &LiveMatchSocketSynchModel::Read));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Chunk().size()));
}

std::unique_ptr<testsupport::SocketIoPeer> StartPeer(benchmark::State& state)
{
    auto peer = testsupport::SocketIoPeer::Start();
    if (!peer) {
        state.SkipWithError(peer.GetError().message.c_str());
        return nullptr;
    }
    return std::move(*peer);
}

class Heard {
public:
    void OnChunk(const EventSystems::DataReceived::LiveMatchDataReceived&) { ++chunks; }
    int chunks = 0;
};

void MainThreadPerChunk(benchmark::State& state)
{
    const auto root = UseFirstLaunchFolders("bench-live-socket");
    platform::engine::Application app;
    for (auto _ : state) {
        Core::ResetCore();
        auto peer = StartPeer(state);
        if (!peer) return;
        Heard heard;
        const auto subscription = Core::events->Subscribe(EventSystems::Callback<&Heard::OnChunk>(&heard));
        SocketIoClient::Options options;
        options.url = peer->Url();
        options.reconnect = false;
        auto object = platform::engine::GameObject::Create("Live Match Manager");
        auto& socket = object->AddComponent<LiveMatchSocket>();
        socket.socket = std::make_unique<SocketIoClient>(options);
        // Started, so that its handlers are in place before anything arrives.
        app.RunFrame(0);
        auto match = std::make_shared<MatchModel>();
        match->Id = "repeat-" + std::to_string(LARGEST_CHUNK_MINUTE) + "-" + std::to_string(STREAMED_CHUNKS);
        socket.ConnectSocket(match);
        double spent = 0;
        double longest = 0;
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (heard.chunks < STREAMED_CHUNKS && std::chrono::steady_clock::now() < bound) {
            const double start = ThreadMilliseconds();
            app.RunFrame(0);
            const double frame = ThreadMilliseconds() - start;
            spent += frame;
            longest = std::max(longest, frame);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (heard.chunks < STREAMED_CHUNKS) {
            state.SkipWithError(("only " + std::to_string(heard.chunks) + " chunks arrived").c_str());
            return;
        }
        state.counters["main_ms_per_chunk"] = spent / STREAMED_CHUNKS;
        state.counters["longest_frame_ms"] = longest;
        platform::engine::Object::Destroy(*object);
        app.RunFrame(0);
    }
    Core::Teardown();
    std::filesystem::remove_all(root);
}

// Mean microseconds of one "echo" there and back with our client.
double OurRoundTrip(const std::string& url)
{
    testsupport::DeliveryQueue queue;
    SocketIoClient::Options options;
    options.url = url;
    options.reconnect = false;
    SocketIoClient client(queue.Deliver(), options);
    int back = 0;
    bool open = false;
    client.On("open", [&](const std::string&) { open = true; });
    client.On("echo", [&](const std::string&) { ++back; });
    client.Connect();
    if (!queue.PumpUntil([&] { return open; })) return -1;
    client.Emit("echo", R"({"n":1})");
    if (!queue.PumpUntil([&] { return back == 1; })) return -1;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < ROUND_TRIPS; ++i) {
        client.Emit("echo", R"({"n":1})");
        if (!queue.PumpUntil([&] { return back == i + 2; })) return -1;
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / ROUND_TRIPS;
}

double NodeRoundTrip(const std::string& url)
{
    const std::filesystem::path folder = testsupport::SocketIoPeer::NodeFolder();
    testsupport::ChildProcess::Options options;
    options.environment["NODE_PATH"] = (folder / "node_modules").string();
    auto output = testsupport::ChildProcess::Run(
        {"node", (folder / "echo-round-trip.js").string(), url, std::to_string(ROUND_TRIPS)}, options,
        std::chrono::seconds(60));
    return output ? std::atof(output->c_str()) : -1;
}

void EchoRoundTrip(benchmark::State& state)
{
    for (auto _ : state) {
        auto peer = StartPeer(state);
        if (!peer) return;
        const double ours = OurRoundTrip(peer->Url());
        const double node = NodeRoundTrip("ws://127.0.0.1:" + std::to_string(peer->Port()));
        if (ours <= 0 || node <= 0) {
            state.SkipWithError("a round trip failed");
            return;
        }
        state.counters["ours_us"] = ours;
        state.counters["node_client_us"] = node;
        state.counters["ratio"] = ours / node;
    }
}

BENCHMARK(IoThreadFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorkerParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(MainThreadPerChunk)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EchoRoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
