// The client's own screens drawn off-screen at its size (540x960) by SDL's software renderer:
// the main screen as the tutorial path of a first launch leaves it, then the settings opened over
// it. Beside them, the floor any drawing of a whole frame meets: one copy of a frame's pixels
// (the memory bandwidth), and one opaque fill of the frame through the same renderer.
#include <benchmark/benchmark.h>

#include "FirstLaunchFolders.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TaskPool.h"
#include "platform/gui/UiHost.h"
#include "platform/gui/UiPainter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderer.h"
#include "server/startup/GameScenes.h"
#include "ui/submenus/SubMenuType.h"

namespace {

using namespace platform;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// One first launch for every case of the run, played to the main screen once.
class Client {
public:
    static Client& Shared()
    {
        static Client client;
        return client;
    }

    bool Ready() const { return ready; }
    const std::string& Failure() const { return failure; }

    void Run(double seconds)
    {
        for (int i = 0; i < int(seconds * 60.0); ++i) app.RunFrame(1.0f / 60.0f);
        app.GetTaskPool().WaitIdle();
    }

    void Draw()
    {
        render::Renderer& renderer = host->Renderer();
        gui::UiPainter::Paint(renderer);
        renderer.EndFrame();
    }

    // With $CLUB_FRAME_PICTURES naming a folder, the frame is kept there as `name`, so two
    // builds' pictures can be compared byte for byte.
    void Keep(const std::string& name)
    {
        const char* folder = std::getenv("CLUB_FRAME_PICTURES");
        if (folder == nullptr) return;
        render::Renderer& renderer = host->Renderer();
        gui::UiPainter::Paint(renderer);
        (void)renderer.SaveScreenshot((std::filesystem::path(folder) / name).string());
        renderer.EndFrame();
    }

private:
    Client()
    {
        root = UseFirstLaunchFolders("club-main-frame");
        gui::UiHost::Options options;
        options.offscreen = true;
        options.width = WIDTH;
        options.height = HEIGHT;
        auto opened = gui::UiHost::Open(app, options);
        if (!opened) {
            failure = opened.GetError().message;
            return;
        }
        host = std::move(opened.Value());
        auto& scenes = app.GetSceneManager();
        GameScenes::Register(scenes);
        (void)scenes.LoadScene(GameScenes::LOADING_SCENE);
        for (int frames = 0; frames < 60 * 120 && scenes.GetSceneByName(GameScenes::LOADING_SCENE) != nullptr;
             ++frames) {
            app.RunFrame(1.0f / 60.0f);
        }
        if (scenes.GetSceneByName(GameScenes::LOADING_SCENE) != nullptr) {
            failure = "the main screen was never shown";
            return;
        }
        // Whatever the main screen animates on arrival settles.
        Run(3.0);
        ready = true;
    }

    ~Client()
    {
        app.GetSceneManager().UnloadEverything();
        app.GetTaskPool().WaitIdle();
        host.reset();
        Core::Teardown();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::filesystem::path root;
    engine::Application app;
    std::unique_ptr<gui::UiHost> host;
    bool ready = false;
    std::string failure;
};

void BM_MainScreenOffscreenHalfSize(benchmark::State& state)
{
    Client& client = Client::Shared();
    if (!client.Ready()) {
        state.SkipWithError(client.Failure().c_str());
        return;
    }
    client.Keep("main_screen.png");
    for (auto _ : state) client.Draw();
}

// Runs after the main screen: the settings stay open from here on.
void BM_SettingsOverMainScreenOffscreenHalfSize(benchmark::State& state)
{
    Client& client = Client::Shared();
    if (!client.Ready()) {
        state.SkipWithError(client.Failure().c_str());
        return;
    }
    Core::events->Trigger(EventSystems::SubMenuEnter{SubMenuType::SETTINGS});
    client.Run(2.0);
    client.Keep("settings_over_main_screen.png");
    for (auto _ : state) client.Draw();
}

// The memory-bandwidth floor: every pixel of a frame read once and written once.
void BM_FullFrameCopyHalfSize(benchmark::State& state)
{
    std::vector<unsigned char> from(std::size_t(WIDTH) * HEIGHT * 4, 0x5a);
    std::vector<unsigned char> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        // A byte changed so no copy is of a frame the cache already holds in full.
        ++from[std::size_t(state.iterations()) % from.size()];
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(from.size()));
}

// One opaque box over the whole frame through the renderer: the least a covering layer costs.
void BM_FullFrameOpaqueFillHalfSize(benchmark::State& state)
{
    auto renderer = std::move(render::SdlRenderer::OpenOffscreen(WIDTH, HEIGHT).Value());
    const math::Vec2 corners[4] = {{0, 0}, {float(WIDTH), 0}, {float(WIDTH), float(HEIGHT)}, {0, float(HEIGHT)}};
    for (auto _ : state) {
        renderer->BeginFrame(render::BLACK);
        renderer->FillPolygon(corners, render::Color::Rgb(0x263238));
        renderer->EndFrame();
    }
}

} // namespace

BENCHMARK(BM_FullFrameCopyHalfSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullFrameOpaqueFillHalfSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainScreenOffscreenHalfSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsOverMainScreenOffscreenHalfSize)->Unit(benchmark::kMillisecond);
