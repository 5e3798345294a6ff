// The game's event bus beside the plain call it stands for: a trigger reaching 100 handlers (per
// handler) and one handler, each beside as many direct std::function calls. The goals are at most
// twice the direct call per handler, and at most 10 ns above it for a one-handler trigger.
#include <benchmark/benchmark.h>

#include "core/events/GenericEventSystem.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

struct Tick {
    int value;
};

struct Counter {
    long sum = 0;
    void OnTick(Tick tick) { sum += tick.value; }
};

void BusTrigger(benchmark::State& state)
{
    const auto handlers = static_cast<std::size_t>(state.range(0));
    auto bus = EventSystems::GenericEventSystem::Create();
    std::vector<Counter> counters(handlers);
    std::vector<EventSystems::Subscription> subscriptions;
    for (auto& counter : counters) {
        subscriptions.push_back(bus->Subscribe(EventSystems::Callback<&Counter::OnTick>(&counter)));
    }
    for (auto _ : state) {
        bus->Trigger(Tick{1});
    }
    benchmark::DoNotOptimize(counters.front().sum);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * handlers));
}

void DirectCalls(benchmark::State& state)
{
    const auto handlers = static_cast<std::size_t>(state.range(0));
    std::vector<Counter> counters(handlers);
    std::vector<std::function<void(const Tick&)>> calls;
    for (auto& counter : counters) {
        calls.emplace_back([&counter](const Tick& tick) { counter.OnTick(tick); });
    }
    benchmark::DoNotOptimize(calls.data());
    for (auto _ : state) {
        const Tick tick{1};
        for (const auto& call : calls) {
            call(tick);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.front().sum);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * handlers));
}

} // namespace

BENCHMARK(BusTrigger)->Arg(1)->Arg(100);
BENCHMARK(DirectCalls)->Arg(1)->Arg(100);
