#include "platform/engine/Lifecycle.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>

namespace platform::engine {

Lifecycle::Lifecycle(RoutineScheduler& routines) : routines(routines)
{}

Lifecycle::~Lifecycle() = default;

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
    WalkTree(object, [this](Component& component) { EnableComponent(component); });
}

void Lifecycle::DeactivateTree(GameObject& object)
{
    WalkTree(object, [this](Component& component) {
        DisableComponent(component);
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
        component.awoken = true;
        component.Awake();
        if (component.destroyRequested || !object.ActiveInHierarchy()) {
            return;
        }
    }
    if (component.enabled && !component.enableCalled) {
        component.enableCalled = true;
        Register(component);
        if (!component.started) {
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
    Unregister(component);
    component.OnDisable();
}

void Lifecycle::RequestDestroy(GameObject& object)
{
    if (object.destroyRequested) {
        return;
    }
    MarkDestroyed(object);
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
            WalkTree(*object, [this](Component& component) { DisableComponent(component); });
            WalkTree(*object, [](Component& component) {
                if (component.awoken) {
                    component.awoken = false; // once only, even if the tree is walked again
                    component.OnDestroy();
                }
            });
            routines.Reap();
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
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Component* component = pendingStart[i].Get();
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
    RunPass(&Component::Update);
}

void Lifecycle::RunLateUpdates()
{
    RunPass(&Component::LateUpdate);
}

void Lifecycle::RunPass(void (Component::*callback)())
{
    ++passDepth;
    // Components enabled during the pass wait for Start, so the initial size suffices.
    for (std::size_t i = 0, n = enabled.size(); i < n; ++i) {
        Component* component = enabled[i];
        if (component != nullptr && component->started && !component->destroyRequested) {
            (component->*callback)();
        }
    }
    --passDepth;
    Compact();
}

void Lifecycle::Broadcast(const std::function<void(Component&)>& fn)
{
    ++passDepth;
    for (std::size_t i = 0, n = enabled.size(); i < n; ++i) {
        Component* component = enabled[i];
        if (component != nullptr && !component->destroyRequested) {
            fn(*component);
        }
    }
    --passDepth;
    Compact();
}

void Lifecycle::Register(Component& component)
{
    component.listIndex = enabled.size();
    enabled.push_back(&component);
}

void Lifecycle::Unregister(Component& component)
{
    enabled[component.listIndex] = nullptr;
    ++holes;
}

void Lifecycle::Compact()
{
    if (passDepth > 0 || holes == 0) {
        return;
    }
    std::size_t kept = 0;
    for (Component* component : enabled) {
        if (component != nullptr) {
            component->listIndex = kept;
            enabled[kept++] = component;
        }
    }
    enabled.resize(kept);
    holes = 0;
}

} // namespace platform::engine
