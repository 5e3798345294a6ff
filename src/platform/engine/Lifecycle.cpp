/*
 * Decides when component callbacks run and when destroyed objects are freed. Enabling a component
 * wakes it if needed, enters it in the lists that the frame passes walk, and queues it for Start;
 * disabling takes it out again. Destruction has two stages: a request marks the target dead at
 * once, and FlushDestroyed later runs the last callbacks and frees it. Callbacks may change the
 * lists while they are walked, so removal leaves a null in place, and Compact closes the gaps when
 * no pass is running.
 */
#include "platform/engine/Lifecycle.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>

namespace platform::engine {

Lifecycle::Lifecycle(RoutineScheduler& routines) : routines(routines)
{}

Lifecycle::~Lifecycle() = default;

// Visits an object's own components before those of its children, so a parent wakes before its
// descendants.
template <typename Visit>
void Lifecycle::WalkTree(GameObject& object, Visit&& visit)
{
    // By index: callbacks may add components or children to the tree being walked.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        visit(*object.components[i]);
    }
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        WalkTree(*object.children[i], visit);
    }
}

void Lifecycle::ActivateTree(GameObject& object)
{
    // Subtrees that are switched off themselves are walked too, but EnableComponent turns their
    // components away.
    WalkTree(object, [this](Component& component) { EnableComponent(component); });
}

void Lifecycle::DeactivateTree(GameObject& object)
{
    WalkTree(object, [this](Component& component) {
        DisableComponent(component);
        // Done for disabled components as well, since their routines may still be running;
        // DisableComponent alone cancels none.
        routines.CancelOwner(component);
    });
}

void Lifecycle::EnableComponent(Component& component)
{
    GameObject& object = *component.owner;
    if (component.destroyRequested || !object.born || !object.ActiveInHierarchy()) {
        return;
    }
    if (!component.awoken) {
        // Set before the call, so that an Awake which switches its own component or object on
        // again does not run twice.
        component.awoken = true;
        component.Awake();
        // Awake may have deactivated the object or asked for destruction; OnEnable must not follow
        // then. A component disabled inside Awake is caught by the next test.
        if (component.destroyRequested || !object.ActiveInHierarchy()) {
            return;
        }
    }
    // enableCalled pairs OnEnable with OnDisable and keeps a component from being listed twice.
    if (component.enabled && !component.enableCalled) {
        component.enableCalled = true;
        Register(component);
        if (!component.started) {
            // A component disabled and enabled again before its Start is queued twice; RunStarts
            // skips the second entry through started.
            pendingStart.emplace_back(&component);
        }
        component.OnEnable();
    }
}

void Lifecycle::DisableComponent(Component& component)
{
    if (!component.enableCalled) {
        return;
    }
    component.enableCalled = false;
    // Unlisted before OnDisable, so a callback that enables the component again gets new places
    // which are not then wiped.
    Unregister(component);
    component.OnDisable();
}

void Lifecycle::RequestDestroy(GameObject& object)
{
    if (object.destroyRequested) {
        return;
    }
    MarkDestroyed(object);
    // The life state is queued instead of a pointer to the object, because it can still be asked
    // for its target after the object is gone.
    pendingDestroy.push_back(object.LifeState());
}

void Lifecycle::RequestDestroy(Component& component)
{
    if (component.destroyRequested) {
        return;
    }
    component.destroyRequested = true;
    component.MarkDead();
    routines.CancelOwner(component);
    pendingDestroy.push_back(component.LifeState());
}

// Marks the whole subtree dead at once, so look-ups stop finding it in this frame. A later request
// for one of the marked parts returns early and adds no second entry.
void Lifecycle::MarkDestroyed(GameObject& object)
{
    object.destroyRequested = true;
    object.MarkDead();
    for (auto& component : object.components) {
        component->destroyRequested = true;
        component->MarkDead();
        routines.CancelOwner(*component);
    }
    for (auto& child : object.children) {
        MarkDestroyed(*child);
    }
}

void Lifecycle::FlushDestroyed()
{
    // By index: OnDestroy may request more destruction, which is handled in the same flush.
    for (std::size_t i = 0; i < pendingDestroy.size(); ++i) {
        Object* target = pendingDestroy[i]->target;
        if (target == nullptr) {
            continue; // freed with an ancestor earlier in this flush
        }
        if (auto* object = dynamic_cast<GameObject*>(target)) {
            // A walk of its own, so that OnDisable runs across the tree before the first
            // OnDestroy, while the components' siblings and children still exist.
            WalkTree(*object, [this](Component& component) { DisableComponent(component); });
            WalkTree(*object, [](Component& component) {
                if (component.awoken) {
                    component.awoken = false; // once only, even if the tree is walked again
                    component.OnDestroy();
                }
            });
            routines.Reap();
            // Detach removes the object from its parent or scene first; the reset then frees it
            // together with its components and descendants.
            object->Detach().reset();
        } else {
            auto& component = static_cast<Component&>(*target);
            DisableComponent(component);
            if (component.awoken) {
                component.awoken = false;
                component.OnDestroy();
            }
            routines.Reap();
            auto& list = component.owner->components;
            auto found = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
            if (found != list.end()) {
                // Erasing frees the component, so the reference to it must not be used after this.
                list.erase(found);
            }
        }
    }
    pendingDestroy.clear();
    Compact();
}

void Lifecycle::RunStarts()
{
    ++passDepth;
    // The size is read afresh each round: components enabled by a Start join the queue and are
    // started in this same run.
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Component* component = pendingStart[i].Get();
        // A component disabled meanwhile is dropped here with started still false, so enabling it
        // again puts it back in the queue.
        if (component != nullptr && component->enableCalled && !component->started) {
            component->started = true;
            component->Start();
        }
    }
    pendingStart.clear();
    --passDepth;
    Compact();
}

void Lifecycle::RunUpdates()
{
    RunPass(UPDATE, &Component::Update, &Component::hasUpdate);
}

void Lifecycle::RunLateUpdates()
{
    RunPass(LATE_UPDATE, &Component::LateUpdate, &Component::hasLateUpdate);
}

void Lifecycle::RunPass(ListId id, void (Component::*callback)(), bool Component::*has)
{
    // A depth rather than a flag, so that a pass nested in another does not let Compact move
    // entries under the outer one.
    ++passDepth;
    std::vector<Component*>& items = lists[id].items;
    // Components enabled during the pass wait for Start, so the initial size suffices.
    for (std::size_t i = 0, n = items.size(); i < n; ++i) {
        // Read by index each time, since a callback may enlarge the vector. A started component
        // that is disabled and enabled again before its turn moves past n and misses this pass.
        Component* component = items[i];
        if (component != nullptr && component->started && !component->destroyRequested) {
            (component->*callback)();
            // The default body ran: the component has nothing to do in this pass, now or later.
            if (!(component->*has)) {
                // Register checks the same flag, so the component stays off this list when it is
                // enabled again.
                Remove(id, *component);
            }
        }
    }
    --passDepth;
    Compact();
}

void Lifecycle::Broadcast(const std::function<void(Component&)>& fn)
{
    ++passDepth;
    std::vector<Component*>& items = lists[ENABLED].items;
    for (std::size_t i = 0, n = items.size(); i < n; ++i) {
        Component* component = items[i];
        // started is not asked for, so a component may receive a broadcast before its Start.
        if (component != nullptr && !component->destroyRequested) {
            fn(*component);
        }
    }
    --passDepth;
    Compact();
}

void Lifecycle::Register(Component& component)
{
    Add(ENABLED, component);
    if (component.hasUpdate) {
        Add(UPDATE, component);
    }
    if (component.hasLateUpdate) {
        Add(LATE_UPDATE, component);
    }
}

void Lifecycle::Unregister(Component& component)
{
    for (const ListId id : {ENABLED, UPDATE, LATE_UPDATE}) {
        Remove(id, component);
    }
}

void Lifecycle::Add(ListId id, Component& component)
{
    // The size before the push is the new entry's index. The component must not be in this list
    // already, or its old place would be forgotten.
    component.listIndex[id] = lists[id].items.size();
    lists[id].items.push_back(&component);
}

void Lifecycle::Remove(ListId id, Component& component)
{
    std::size_t& index = component.listIndex[id];
    if (index == Component::NOT_LISTED) {
        return;
    }
    // Emptying the slot keeps the other components' stored indexes valid and needs no search.
    lists[id].items[index] = nullptr;
    ++lists[id].holes;
    index = Component::NOT_LISTED;
}

void Lifecycle::Compact()
{
    if (passDepth > 0) {
        return;
    }
    for (std::size_t id = 0; id < LIST_COUNT; ++id) {
        List& list = lists[id];
        if (list.holes == 0) {
            continue;
        }
        std::size_t kept = 0;
        for (Component* component : list.items) {
            if (component != nullptr) {
                component->listIndex[id] = kept;
                // Safe to write in place, as kept never overtakes the entry being read: [A, null,
                // B, null, C] becomes A, B, C at 0, 1, 2 and is cut to three.
                list.items[kept++] = component;
            }
        }
        list.items.resize(kept);
        list.holes = 0;
    }
}

} // namespace platform::engine
