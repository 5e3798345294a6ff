// A burst of 200 coin particles flying over the main screen toward the top bar's counter. Update
// and layout alone with the null renderer (goal: at most 1 ms), and drawn off-screen at 540x960
// by SDL's software renderer beside the same screen standing still (goal: the burst's frame
// within 1.5 times the still one).
#include <benchmark/benchmark.h>

#include "core/economy/EconomyItem.h"
#include "core/locator/Core.h"
#include "market/currency/EconomyParticle.h"
#include "market/currency/EconomyParticlesPool.h"
#include "platform/engine/Application.h"
#include "platform/engine/FramePhase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/Screen.h"
#include "platform/gui/UiPainter.h"
#include "platform/render/SdlRenderer.h"
#include "server/currency/EconomyParticlesTemplates.h"
#include "server/gamedata/GameData.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/TeamModel.h"
#include "ui/navigation/MainFrameTemplates.h"

#include <memory>

namespace {

using namespace platform;

constexpr int BURST = 200;

// Holds the main frame, top bar and particle layer, run forward to the state a benchmark measures:
// standing still, or with a burst in flight. It works on Core's globals, so one must be destroyed
// before the next is built.
class Screen {
public:
    explicit Screen(bool burst)
    {
        gui::Screen::SetSize({1080, 1920});
        Core::EnsureStaticInit();
        Core::ResetCore();
        // Created only if the reset left none, since the manager and team are stored in it just
        // below.
        if (!Core::GameData) Core::GameData = std::make_shared<GameData>();
        Core::GameData->Manager = std::make_shared<ManagerModel>();
        Core::GameData->Manager->HardCoinBalance = 120;
        Core::GameData->Team = std::make_shared<TeamModel>();
        Core::GameData->Team->SoftCoinsBalance = 2.5f;
        engine::Instantiate(MainFrameTemplates::MainFrame());
        auto topBar = engine::Instantiate(MainFrameTemplates::TopBar());
        layer = engine::Instantiate(EconomyParticlesTemplates::Layer());
        EconomyParticlesTemplates::BindCounters(*layer, *topBar);
        // One simulated second for the new screen to settle, run for the still and the burst
        // variant alike.
        for (int i = 0; i < 60; ++i) app.RunFrame(1.0f / 60.0f);
        // The still screen is complete here. Without a pool nothing is thrown either, and Flying
        // then stays below BURST.
        if (!burst || !Core::economyParticlesPool) return;
        auto& pool = *Core::economyParticlesPool;
        // A first burst makes the particles; they land and are thrown again, slow enough that the
        // burst is still on its way when the measurement ends.
        pool.ThrowParticles(EconomyItem::HARD_COIN, BURST, {440, 700, 200, 200}, float(BURST));
        for (int i = 0; i < 120; ++i) app.RunFrame(1.0f / 60.0f);
        for (const auto& particle : layer->GetComponentsInChildren<EconomyParticle>(true)) {
            // Set between the two throws: it reaches the particles that the first throw made, so
            // the second throw must reuse those for the slow flight to apply.
            particle->pathTime = 3600.0f;
        }
        pool.ThrowParticles(EconomyItem::HARD_COIN, BURST, {440, 700, 200, 200}, float(BURST));
        // Gets the second burst under way before the caller starts to measure.
        for (int i = 0; i < 10; ++i) app.RunFrame(1.0f / 60.0f);
    }

    ~Screen() { Core::Teardown(); }

    // Walks the layer's particles on each call, so call it outside the timed loop.
    int Flying() const
    {
        int flying = 0;
        for (const auto& particle : layer->GetComponentsInChildren<EconomyParticle>(true)) {
            flying += particle->Flying() ? 1 : 0;
        }
        return flying;
    }

    engine::Application app;

private:
    engine::Ref<engine::GameObject> layer;
};

void BM_CoinBurstUpdateAndLayout(benchmark::State& state)
{
    Screen screen(true);
    // Fewer than 200 flying particles would time a lighter scene and make the result look better
    // than it is, so the benchmark reports an error instead.
    if (screen.Flying() < BURST) {
        state.SkipWithError("the burst is not in flight");
        return;
    }
    // Nothing is painted here, so the layout is rebuilt explicitly, after the late updates have
    // moved things and inside the timed frame.
    screen.app.AddFrameHook(
        engine::FramePhase::AFTER_LATE_UPDATE, [](const engine::Time&) { gui::LayoutRebuilder::RebuildAll(); });
    for (auto _ : state) screen.app.RunFrame(1.0f / 60.0f);
    // Counted again after the loop: a value below 200 tells that particles landed while the time
    // was taken.
    state.counters["flying"] = screen.Flying();
}
BENCHMARK(BM_CoinBurstUpdateAndLayout)->Unit(benchmark::kMicrosecond);

// Both off-screen benchmarks run through here, so that the burst is their only difference.
void Drawn(benchmark::State& state, bool burst)
{
    Screen screen(burst);
    // Half of 1080x1920 in each direction, so a quarter of the pixels.
    auto opened = render::SdlRenderer::OpenOffscreen(540, 960);
    if (!opened) {
        state.SkipWithError(opened.GetError().message.c_str());
        return;
    }
    auto renderer = std::move(opened.Value());
    // The hook borrows the renderer by reference, so frames may run only while this function's
    // locals are alive.
    screen.app.AddFrameHook(engine::FramePhase::AFTER_LATE_UPDATE, [&](const engine::Time&) {
        gui::UiPainter::Paint(*renderer);
        renderer->EndFrame();
    });
    for (auto _ : state) screen.app.RunFrame(1.0f / 60.0f);
    state.counters["flying"] = screen.Flying();
}

// The baseline for the burst's frame time; its `flying` counter should read 0.
void BM_MainScreenStillOffscreenHalfSize(benchmark::State& state)
{
    Drawn(state, false);
}
BENCHMARK(BM_MainScreenStillOffscreenHalfSize)->Unit(benchmark::kMicrosecond);

void BM_CoinBurstOffscreenHalfSize(benchmark::State& state)
{
    Drawn(state, true);
}
BENCHMARK(BM_CoinBurstOffscreenHalfSize)->Unit(benchmark::kMicrosecond);

} // namespace
