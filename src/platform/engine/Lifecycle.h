#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace platform::engine {

class Component;
class GameObject;
class RoutineScheduler;

// The engine's bookkeeping of component states: the list of enabled components the frame loop
// walks, components waiting for Start, and objects waiting for destruction at the end of the
// frame. Lists are walked by index and holes are compacted between passes, so callbacks may add,
// disable or destroy anything while a pass runs.
class Lifecycle {
public:
    explicit Lifecycle(RoutineScheduler& routines);
    ~Lifecycle();

    // A built tree becomes live: Awake and OnEnable for every component on active objects.
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);

    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    // Runs OnDisable then OnDestroy for everything requested and frees it.
    void FlushDestroyed();

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // Calls `fn` on every enabled component of an active object.
    void Broadcast(const std::function<void(Component&)>& fn);

    std::size_t EnabledCount() const { return enabled.size() - holes; }

private:
    void RunPass(void (Component::*callback)());
    void Register(Component& component);
    void Unregister(Component& component);
    void Compact();
    void MarkDestroyed(GameObject& object);
    template <typename Visit>
    void WalkTree(GameObject& object, Visit&& visit);

    RoutineScheduler& routines;
    std::vector<Component*> enabled;
    std::size_t holes = 0;
    int passDepth = 0;
    std::vector<Ref<Component>> pendingStart;
    std::vector<std::shared_ptr<Object::Life>> pendingDestroy;
};

} // namespace platform::engine
