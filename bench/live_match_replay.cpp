// A whole 90-minute live match replayed by the live match manager on the manual clock, one frame
// per minute (the fastest pace): the chunks filed as the socket would raise them, each minute's
// commentary line and each chunk's analysis for the pitch, the end with its result and events.
// Goals: at most 0.2 ms of main thread per replayed minute, and the heap back within 1 MB of
// where it stood before the match once its celebration is dismissed.
#include <benchmark/benchmark.h>

#include "FirstLaunchFolders.h"
#include "competitions/matches/MatchModel.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/LiveMatchEvents.h"
#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizationManager.h"
#include "livematch/animations/AnimationsManager.h"
#include "livematch/commentary/LiveCommentManager.h"
#include "livematch/manager/LiveMatchManagerNew.h"
#include "livematch/records/LiveMatchSocketSynchModel.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "livematch/store/Data.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Mapping.h"
#include "server/gamedata/GameData.h"
#include "server/livematch/LiveMatchHost.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <time.h>

namespace {

using LiveMatchCore::Data;
using LiveMatchCore::LiveMatchManagerNew;

// CPU time of the calling thread only, so waiting and the work of other threads are left out. Two
// seconds and 500,000,000 nanoseconds give 2500.
double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Returns the whole file as text. A file that cannot be opened gives an empty string, not an
// error.
std::string Read(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream read;
    read << file.rdbuf();
    return read.str();
}

// Reads the 18 chunks, for minutes 5, 10 and so on to 90, in rising order. They are parsed before
// the loop, so reading files and JSON is not part of the measured time, and the same chunks are
// shared by all the matches.
std::vector<std::shared_ptr<LiveMatchSocketSynchModel>> Chunks()
{
    std::vector<std::shared_ptr<LiveMatchSocketSynchModel>> chunks;
    for (int minute = 5; minute <= 90; minute += 5) {
        auto chunk = platform::json::Parse<LiveMatchSocketSynchModel>(
            Read(CLUB_SOURCE_DIR "/assets/Tutorial Live Match/tutorial_live_match_" + std::to_string(minute) + ".json"),
            "LiveMatchSocketSynchModel", &LiveMatchSocketSynchModel::Read);
        chunks.push_back(std::make_shared<LiveMatchSocketSynchModel>(std::move(chunk.model.value())));
    }
    return chunks;
}

// What the live screen and the pitch will do with each minute.
class Viewer {
public:
    void OnLiveMinute(const EventSystems::LiveMatch::LiveMinute& e)
    {
        // A minute without an entry in the store keeps the previous line.
        const auto status = Data::events.find(e.Minute);
        if (status != Data::events.end()) {
            line = LiveCommentManager::GetLiveComment(status->second);
        }
        // True at the first minute of a chunk: with chunks of five minutes, at 1, 6, 11 and so on.
        // The analysis is thus asked for once per chunk, and DoNotOptimize keeps the unused result
        // from being dropped.
        if (e.Minute % Data::singleChunkMinutesCount == 1) {
            benchmark::DoNotOptimize(LiveAnimations::AnimationsManager::GetCurrentChunkAnalysis());
        }
        // Counts the events heard, not the match clock. The replay loop is bounded by this count
        // and the final check expects exactly 90.
        ++minutes;
    }
    std::string line;
    int minutes = 0;
};

// Both teams come from here. Ids are padded to two digits, tut-p01 to tut-p09 and then tut-p10;
// the first player keeps goal and the others are midfielders.
std::shared_ptr<TeamModel> Squad(const std::string& id, int players)
{
    auto team = std::make_shared<TeamModel>();
    team->Id = id;
    for (int i = 0; i < players; ++i) {
        auto player = std::make_shared<PlayerModel>();
        player->Id = "tut-p" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
        player->Name = "Player, Number" + std::to_string(i + 1);
        player->CurrentPositionInField = i == 0 ? PlayerModel::PlayerPosition::GK : PlayerModel::PlayerPosition::MC;
        team->Players.push_back(player);
    }
    return team;
}

void ReplayedMinute(benchmark::State& state)
{
    // Taken before the core is reset, so the preferences written below go to this run's folder,
    // which is deleted at the end.
    const auto root = UseFirstLaunchFolders("bench-live-match");
    platform::engine::Application app;
    Core::ResetCore();
    Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, false);
    Core::localizationManager = std::make_shared<LocalizationManager>();
    Core::localizationManager->LoadStrings(Read(CLUB_SOURCE_DIR "/assets/Languages/en.json"));
    Core::GameData->Team = Squad("club-1", 25);
    Core::GameData->nextOpponentTeam = Squad("tutorial-rival", 25);
    Core::GameData->LiveMatchState = std::make_shared<LiveMatchStateModel>();
    const auto chunks = Chunks();
    Viewer viewer;
    const auto heard = Core::events->Subscribe(EventSystems::Callback<&Viewer::OnLiveMinute>(&viewer));
    auto object = platform::engine::GameObject::Create("Live Match Manager");
    auto& manager = object->AddComponent<LiveMatchManagerNew>();
    // No server here: the after-match update is left out, the rest of the end is measured.
    struct Offline : LiveMatchHost {
        void FetchAfterMatchUpdate() override {}
    };
    manager.host = std::make_shared<Offline>();
    // A frame of no length lets the new component start before the first match without moving the
    // clock.
    app.RunFrame(0);
    double perMinute = 0;
    double heapGrowth = 0;
    int matches = 0;
    for (auto _ : state) {
        // Set again for each match, because the previous one has run to its end.
        Core::GameData->LiveMatchState->State = LiveMatchState::LIVE;
        auto match = std::make_shared<MatchModel>();
        match->Id = "bench-" + std::to_string(matches);
        match->LocalTeam.Info = Core::GameData->Team;
        match->AwayTeam.Info = Core::GameData->nextOpponentTeam;
        // Bytes the allocator has handed out. The match model already exists and counts here; it
        // is released before the second reading.
        const auto before = mallinfo2().uordblks;
        const double start = ThreadMilliseconds();
        // Cleared before StartMatch, so a minute raised during the start would be counted too.
        viewer.minutes = 0;
        manager.StartMatch(match);
        std::size_t filed = 0;
        // The limit of 200 minutes ends a replay whose clock runs on past the final whistle; the
        // check below then reports it.
        while (manager.GetState() == LiveMatchManagerNew::State::RUNNING && viewer.minutes < 200) {
            // A chunk arrives as the clock reaches its first minute, as a server streams it.
            if (filed < chunks.size()
                && Data::currentMinute + Data::singleChunkMinutesCount > chunks[filed]->CurrentMatchMinute) {
                Core::events->Trigger(EventSystems::DataReceived::LiveMatchDataReceived{chunks[filed++]});
            }
            app.RunFrame(Data::singleMinuteSecondsDuration);
        }
        // One long frame covers the whole celebration, so its dismissal is part of the time spent
        // and is over before the heap is read.
        app.RunFrame(LiveMatchManagerNew::CELEBRATION_DELAY);
        const double spent = ThreadMilliseconds() - start;
        match.reset();
        const auto after = mallinfo2().uordblks;
        // Only a full replay counts. The loop is left with break, not return, so that the cleanup
        // below still runs.
        if (viewer.minutes != 90 || manager.GetState() != LiveMatchManagerNew::State::IDLE) {
            state.SkipWithError(("replayed " + std::to_string(viewer.minutes) + " minutes").c_str());
            break;
        }
        // The start, the end and the celebration are spread over the 90 minutes as well.
        perMinute += spent / 90.0;
        // Both readings are converted before subtracting, because the heap may shrink and an
        // unsigned difference would wrap. A growth of 524,288 bytes adds 0.5.
        heapGrowth += (static_cast<double>(after) - static_cast<double>(before)) / (1024.0 * 1024.0);
        ++matches;
    }
    // If the very first match failed there is nothing to average, and the division would be by
    // zero.
    if (matches > 0) {
        state.counters["main_ms_per_minute"] = perMinute / matches;
        state.counters["heap_mb_after_match"] = heapGrowth / matches;
    }
    platform::engine::Object::Destroy(*object);
    // A last frame after Destroy lets the removal be carried out while the core is still up.
    app.RunFrame(0);
    Core::Teardown();
    std::filesystem::remove_all(root);
}

} // namespace

// The count is fixed, so both counters are means over 20 matches.
BENCHMARK(ReplayedMinute)->Unit(benchmark::kMillisecond)->Iterations(20);
