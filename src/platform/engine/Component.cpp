/*
 * Forwards a component's requests to the current Application's Lifecycle and RoutineScheduler,
 * which do the work and keep the state flags up to date.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Application.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineScheduler.h"

namespace platform::engine {

Component::~Component() = default;

void Component::SetEnabled(bool value)
{
    if (enabled == value) {
        return;
    }
    enabled = value;
    Lifecycle& lifecycle = Application::Current().GetLifecycle();
    if (value) {
        // Before Awake only the flag is stored; EnableComponent reads it once the object becomes
        // active.
        if (awoken) {
            lifecycle.EnableComponent(*this);
        }
    } else {
        lifecycle.DisableComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const
{
    // enableCalled already accounts for inactive ancestors, while destroyRequested turns the
    // answer false before OnDisable has run.
    return enableCalled && !destroyRequested;
}

void Component::StartRoutine(Routine routine)
{
    Application::Current().GetRoutines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines()
{
    Application::Current().GetRoutines().CancelOwner(*this);
}

void Component::RequestDestroy()
{
    Application::Current().GetLifecycle().RequestDestroy(*this);
}

} // namespace platform::engine
