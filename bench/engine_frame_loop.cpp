/*
 * Times one frame of the engine over a large tree of components whose updates do almost nothing,
 * so that the cost of the traversal and the virtual calls dominates.
 */
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform::engine;

class Counter : public Component {
public:
    long updates = 0;
    long lateUpdates = 0;

protected:
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

// One frame over 10 000 components spread across 100 objects with 100 children each.
void FrameLoop(benchmark::State& state)
{
    constexpr int OBJECTS = 100;
    constexpr int CHILDREN = 100;
    Application app;
    for (int i = 0; i < OBJECTS; ++i) {
        GameObject& parent = *GameObject::Create("Parent");
        for (int j = 0; j < CHILDREN; ++j) {
            parent.CreateChild("Child").AddComponent<Counter>();
        }
    }
    // An untimed first frame, so that work done once for new components stays out of the
    // measurement.
    app.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        app.RunFrame(1.0f / 60.0f);
    }
    // Each iteration counts as 100 * 100 = 10 000 items, which gives a rate per component.
    state.SetItemsProcessed(state.iterations() * OBJECTS * CHILDREN);
}
BENCHMARK(FrameLoop);

} // namespace
