#pragma once

#include "platform/engine/Component.h"

#include <vector>

// What all scene singletons share: their bus subscriptions are renewed by every Core reset, so a
// singleton kept across scene loads keeps hearing the bus of the latest reset.
class SceneSingletonBase : public platform::engine::Component {
public:
    // Core::ResetCore calls it once the new bus and services exist.
    static void RenewSubscriptions();
    // Core::Teardown calls it: no singleton of any kind stays registered.
    static void ForgetAll();

protected:
    // Subscribe to Core::events here, not in the ready hook: it runs right after the ready hook
    // and again after every later reset, for as long as this is the registered instance.
    virtual void SubscribeToEvents() {}

    virtual bool IsRegisteredInstance() const = 0;
    void Ready();
    // Each singleton kind hands over how to forget its instance, once per process.
    static void AddInstanceReset(void (*reset)());

private:
    static inline std::vector<platform::engine::Ref<SceneSingletonBase>> readyInstances;
    static inline std::vector<void (*)()> instanceResets;
};
