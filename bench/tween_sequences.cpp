/*
 * Measures one TweenManager update with thousands of sequences alive at once. All are built before
 * the timed loop and share one owner token. Their setters write through raw pointers into a single
 * vector, which is therefore sized up front and must not grow while updates run.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/LifeToken.h"
#include "platform/tween/TweenManager.h"

namespace {

using platform::tween::LoopType;
using platform::tween::TweenManager;

// Many looping sequences of the shape screens use (callback, fade, pause, joined moves, callback),
// advanced by one frame per iteration.
void BM_SequenceHeavyUpdate(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TweenManager manager;
    const platform::engine::LifeToken owner;
    std::vector<float> values(static_cast<std::size_t>(count) * 3, 0.0f);
    long calls = 0;
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<std::size_t>(i) * 3];
        auto sequence = manager.CreateSequence(owner);
        // One pass lasts 0.3 + 0.2 + 0.4 = 0.9 s, about 54 frames, because the joined 0.25 s move
        // runs beside the 0.4 s one.
        sequence->AppendCallback([&calls] { ++calls; })
            .Append(manager.To<float>(
                owner, [v] { return v[0]; }, [v](float x) { v[0] = x; }, 1.0f, 0.3f))
            .AppendInterval(0.2f)
            .Append(manager.To<float>(
                owner, [v] { return v[1]; }, [v](float x) { v[1] = x; }, 2.0f, 0.4f))
            .Join(manager.To<float>(
                owner, [v] { return v[2]; }, [v](float x) { v[2] = x; }, 3.0f, 0.25f))
            .AppendCallback([&calls] { ++calls; });
        // Endless loops keep every sequence running however many iterations the benchmark chooses,
        // so the load stays constant.
        sequence->SetLoops(-1, i % 2 == 0 ? LoopType::RESTART : LoopType::YOYO);
        // Spread the playheads so that steps fall on different frames.
        sequence->Goto(static_cast<float>(i % 60) / 60.0f, true);
    }
    for (auto _ : state) {
        manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_SequenceHeavyUpdate)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
