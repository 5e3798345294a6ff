// The tutorial path of a first launch, in this process, from its start to the main scene being
// active: the real scenes, states, services and off-screen drawing, on a clock that moves 1/60 s
// a frame. Reported: the process's CPU time (all threads, process start included) when the main
// scene becomes active; apart, the CPU the fixed pauses and fade of the hand-over cost after it;
// the frames run; and the peak resident memory. Runs once: a second start-up in the same process
// would not start from a cold process.
#include <benchmark/benchmark.h>

#include "FirstLaunchFolders.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "core/locator/Core.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TaskPool.h"
#include "platform/gui/UiHost.h"
#include "server/startup/GameScenes.h"

namespace {

double ProcessCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_TutorialStartUp(benchmark::State& state)
{
    const auto root = UseFirstLaunchFolders("club-startup");

    for (auto _ : state) {
        platform::engine::Application app;
        platform::gui::UiHost::Options options;
        options.offscreen = true;
        auto host = platform::gui::UiHost::Open(app, options);
        if (!host) {
            state.SkipWithError(host.GetError().message.c_str());
            break;
        }
        auto& scenes = app.GetSceneManager();
        GameScenes::Register(scenes);
        (void)scenes.LoadScene(GameScenes::LOADING_SCENE);
        auto mainActive = [&scenes] {
            const auto* active = scenes.GetActiveScene();
            return active != nullptr && active->Name() == GameScenes::MAIN_SCENE;
        };
        int frames = 0;
        const int bound = 60 * 120;
        while (!mainActive() && frames < bound) {
            app.RunFrame(1.0f / 60.0f);
            ++frames;
        }
        const double atMainActive = ProcessCpuMilliseconds();
        const int framesToMain = frames;
        while (scenes.GetSceneByName(GameScenes::LOADING_SCENE) != nullptr && frames < bound) {
            app.RunFrame(1.0f / 60.0f);
            ++frames;
        }
        const double atDisplayed = ProcessCpuMilliseconds();
        if (!mainActive() || frames >= bound) {
            state.SkipWithError("the main scene never became active");
            break;
        }
        state.counters["cpu_ms_to_main_active"] = atMainActive;
        state.counters["cpu_ms_hand_over_pauses"] = atDisplayed - atMainActive;
        state.counters["frames_to_main_active"] = framesToMain;
        state.counters["frames_hand_over"] = frames - framesToMain;
        state.counters["peak_rss_mb"] = PeakResidentMegabytes();
        scenes.UnloadEverything();
        app.GetTaskPool().WaitIdle();
    }
    Core::Teardown();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

BENCHMARK(BM_TutorialStartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
