/*
 * Keeps the list of ready singletons, so that a Core reset can subscribe each registered one to
 * the new bus.
 */
#include "core/locator/SceneSingletonBase.h"

#include "core/locator/Core.h"

void SceneSingletonBase::RenewSubscriptions()
{
    std::erase_if(readyInstances, [](const auto& instance) { return !instance; });
    // Copied: a subscription step may create another singleton.
    const auto instances = readyInstances;
    for (const auto& instance : instances) {
        // A replaced instance can still exist without being the registered one; it must not
        // subscribe again.
        if (instance && instance->IsRegisteredInstance()) {
            instance->SubscribeToEvents();
        }
    }
}

void SceneSingletonBase::Ready()
{
    readyInstances.emplace_back(this);
    // Without a bus yet, the subscription waits for RenewSubscriptions.
    if (Core::events) {
        SubscribeToEvents();
    }
}

void SceneSingletonBase::ForgetAll()
{
    readyInstances.clear();
    for (auto reset : instanceResets) reset();
}

void SceneSingletonBase::AddInstanceReset(void (*reset)())
{
    instanceResets.push_back(reset);
}
