#include <benchmark/benchmark.h>

#include "core/api/IDataReceiver.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/json/Mapping.h"
#include "platform/json/SplitObject.h"
#include "server/api/DataReceiverPool.h"
#include "server/gamedata/GameDataInteractor.h"
#include "squad/models/TeamModel.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

// The time from an initial-download answer's arrival at the receiver to GameDataReceived, beside
// a plain parse of the same bytes by nlohmann-json and by simdjson. Run with
// --benchmark_repetitions=10 --benchmark_report_aggregates_only=true for the medians.
namespace {

constexpr std::int64_t ONE_MB = 1'000'000;
constexpr std::int64_t TEN_MB = 10'000'000;

// The store's preferences and logs go to a folder of this run, not the user's.
const bool privateFolders = [] {
    const auto root = std::filesystem::temp_directory_path() / ("club-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    return true;
}();

// The fake server's answer grown with more players, matches and inbox messages to about `bytes`.
const std::string& Answer(std::int64_t bytes)
{
    static std::map<std::int64_t, std::string> answers;
    auto& answer = answers[bytes];
    if (answer.empty()) {
        answer = [bytes] {
            std::ifstream in(std::string(CLUB_SOURCE_DIR) + "/tests/support/fixtures/initial.json", std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            nlohmann::json json = nlohmann::json::parse(text.str());
            nlohmann::json& players = json["team"]["players"];
            nlohmann::json& matches = json["team"]["calendar"];
            nlohmann::json& messages = json["notifications"]["unread_notifications"];
            const nlohmann::json player = players.at(0);
            const nlohmann::json match = matches.at(0);
            const nlohmann::json message = messages.at(0);
            // The answer's length is kept count of as it grows: each element adds its own text
            // and a comma to the compact dump, which is not made again every round.
            std::size_t size = json.dump().size();
            auto add = [&size](nlohmann::json& list, nlohmann::json element) {
                size += element.dump().size() + 1;
                list.push_back(std::move(element));
            };
            for (int i = 0; size < static_cast<std::size_t>(bytes); ++i) {
                for (int j = 0; j < 8; ++j) {
                    const std::string n = std::to_string(i * 8 + j);
                    nlohmann::json more = player;
                    more["id"] = "bench-player-" + n;
                    more["uid"] = "bench-uid-" + n;
                    more["name"] = "Bench Player " + n;
                    more["current_position"] = "NOT_CALLED";
                    add(players, std::move(more));
                }
                nlohmann::json moreMatch = match;
                moreMatch["id"] = "bench-match-" + std::to_string(i);
                add(matches, std::move(moreMatch));
                for (int j = 0; j < 4; ++j) {
                    nlohmann::json moreMessage = message;
                    moreMessage["id"] = "bench-message-" + std::to_string(i * 4 + j);
                    add(messages, std::move(moreMessage));
                }
            }
            return json.dump();
        }();
    }
    return answer;
}

void NlohmannParse(benchmark::State& state)
{
    const std::string& answer = Answer(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(answer));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
}

void SimdjsonParse(benchmark::State& state)
{
    const std::string& answer = Answer(state.range(0));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element document;
        if (parser.parse(answer).get(document) != simdjson::SUCCESS) {
            state.SkipWithError("simdjson refused the answer");
            return;
        }
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
}

// The two steps on the receiver's longest road: the split (the answer's one parse) on the main
// thread, then the club part (squad and calendar, nearly all of the bytes) on one worker.
void SplitAlone(benchmark::State& state)
{
    const std::string& answer = Answer(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::json::SplitObject(answer));
    }
}

// The club part as the receiver reads it: from the split's parse, without parsing it again.
void TeamPartAlone(benchmark::State& state)
{
    const std::string& answer = Answer(state.range(0));
    const auto members = platform::json::SplitObject(answer);
    platform::json::DocumentValue team;
    for (const auto& member : *members) {
        if (member.key == "team") {
            team = member.value;
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::json::ParseValue<TeamModel>(team, "TeamModel", &TeamModel::Read));
    }
}

class Received {
public:
    void OnGameDataReceived(const EventSystems::DataReceived::GameDataReceived& received)
    {
        done = true;
        success = received.Success;
    }

    bool done = false;
    bool success = false;
};

void ReceiverToGameDataReceived(benchmark::State& state)
{
    const std::string& answer = Answer(state.range(0));
    platform::engine::Application app;
    Received received;
    for (auto _ : state) {
        state.PauseTiming();
        Core::ResetCore();
        const auto heard = Core::events->Subscribe(EventSystems::Callback<&Received::OnGameDataReceived>(&received));
        received = Received{};
        state.ResumeTiming();

        Core::DataReceiverPool->GameDataReceiver->OnDataModelUpdate(GameDataInteractor::REQUEST_ID, answer);
        // The main thread takes each result as soon as it is posted, as a frame loop with no
        // other work would; yielding keeps it from contending with the workers for the queue.
        while (!received.done) {
            if (platform::engine::MainThread::Drain() == 0) {
                std::this_thread::yield();
            }
        }
        if (!received.success) {
            state.SkipWithError("the download failed");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
    state.counters["answer_bytes"] = static_cast<double>(answer.size());
    Core::Teardown();
}

BENCHMARK(NlohmannParse)->Arg(ONE_MB)->Unit(benchmark::kMillisecond);
BENCHMARK(SimdjsonParse)->Arg(ONE_MB)->Arg(TEN_MB)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitAlone)->Arg(ONE_MB)->Arg(TEN_MB)->Unit(benchmark::kMillisecond);
BENCHMARK(TeamPartAlone)->Arg(ONE_MB)->Arg(TEN_MB)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceiverToGameDataReceived)->Arg(ONE_MB)->Arg(TEN_MB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
