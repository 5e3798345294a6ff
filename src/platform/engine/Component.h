#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

#include <cstddef>
#include <cstdint>

namespace platform::engine {

class GameObject;
class Lifecycle;
class Routine;

// A behaviour attached to a GameObject. The engine calls, in this order:
//   Awake      once, when the object is first active in the hierarchy (for a built tree: after
//              the whole tree has been built, so builder-set fields and references are in place);
//   OnEnable   each time the component becomes enabled on an active object;
//   Start      once, before the component's first Update;
//   Update, LateUpdate   every frame while enabled on an active object;
//   OnDisable  each time it stops being enabled on an active object, and before OnDestroy;
//   OnDestroy  once, at the end of the frame in which destruction was requested (only if it woke).
// The frame loop calls Update and LateUpdate only on components that override them: the default
// bodies tell it the component has none, so an override must not call Component::Update or
// Component::LateUpdate.
// Fields may be set before Awake either through constructor arguments of AddComponent, or by
// a scene/template builder: lifecycle of a tree being built waits until the build returns.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *owner; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // Runs the routine at once up to its first wait. A routine ends without resuming when this
    // component is destroyed or its object deactivated. Ignored on an inactive object.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Defined in GameObject.h; inline, so a file that calls it without that header fails to build.
    template <typename T>
    inline Ref<T> GetComponent() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { hasUpdate = false; }
    virtual void LateUpdate() { hasLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // The object or one of its ancestors moved to another parent (widgets re-measure).
    virtual void OnTransformParentChanged() {}

    void RequestDestroy() override;

private:
    friend class Application;
    friend class GameObject;
    friend class Lifecycle;
    friend class RoutineScheduler;

    GameObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool enableCalled = false;
    bool started = false;
    bool destroyRequested = false;
    // Until the default body runs, a component is taken to have its own Update and LateUpdate.
    bool hasUpdate = true;
    bool hasLateUpdate = true;
    // Its places in the lifecycle's lists (enabled, Update, LateUpdate); NOT_LISTED when absent.
    static constexpr std::size_t NOT_LISTED = static_cast<std::size_t>(-1);
    std::size_t listIndex[3] = {NOT_LISTED, NOT_LISTED, NOT_LISTED};
    std::size_t routineCount = 0;
    // Of its concrete type, for look-ups by type (set by AddComponent).
    std::uint32_t typeIndex = 0;
};

} // namespace platform::engine
