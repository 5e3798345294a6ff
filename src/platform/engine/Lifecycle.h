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

// The engine's bookkeeping of component states: the list of enabled components, the lists of those
// of them the Update and LateUpdate passes walk (each in the order the components were enabled;
// one whose default Update or LateUpdate ran leaves that list, so a frame visits only components
// with work of their own), components waiting for Start, and objects waiting for destruction at
// the end of the frame. Lists are walked by index and holes are compacted between passes, so
// callbacks may add, disable or destroy anything while a pass runs.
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

    std::size_t EnabledCount() const { return lists[ENABLED].Count(); }
    // How many components the Update and LateUpdate passes visit.
    std::size_t UpdatedCount() const { return lists[UPDATE].Count(); }
    std::size_t LateUpdatedCount() const { return lists[LATE_UPDATE].Count(); }

private:
    enum ListId : std::size_t { ENABLED, UPDATE, LATE_UPDATE, LIST_COUNT };
    struct List {
        std::vector<Component*> items;
        std::size_t holes = 0;

        std::size_t Count() const { return items.size() - holes; }
    };

    void RunPass(ListId id, void (Component::*callback)(), bool Component::*has);
    void Register(Component& component);
    void Unregister(Component& component);
    void Add(ListId id, Component& component);
    void Remove(ListId id, Component& component);
    void Compact();
    void MarkDestroyed(GameObject& object);
    template <typename Visit>
    void WalkTree(GameObject& object, Visit&& visit);

    RoutineScheduler& routines;
    List lists[LIST_COUNT];
    int passDepth = 0;
    std::vector<Ref<Component>> pendingStart;
    std::vector<std::shared_ptr<Object::Life>> pendingDestroy;
};

} // namespace platform::engine
