#pragma once

#include "platform/engine/Component.h"

#include <vector>

// What all scene singletons share: their bus subscriptions are renewed by every Core reset, so a
// singleton kept across scene loads keeps hearing the bus of the latest reset.
class SceneSingletonBase : public platform::engine::Component {
public:
    // Core::ResetCore calls it once the new bus and services exist.
    static void RenewSubscriptions();

protected:
    // Subscribe to Core::events here, not in the ready hook: it runs right after the ready hook
    // and again after every later reset, for as long as this is the registered instance.
    virtual void SubscribeToEvents() {}

    virtual bool IsRegisteredInstance() const = 0;
    void Ready();

private:
    static inline std::vector<platform::engine::Ref<SceneSingletonBase>> readyInstances;
};
