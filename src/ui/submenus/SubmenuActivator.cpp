/*
 * Waits START_DELAY, then switches the sub-menu objects on in list order from a routine,
 * collecting them from the children when no list was assigned.
 */
#include "ui/submenus/SubmenuActivator.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineWait.h"
#include "ui/submenus/SubMenu.h"

using platform::engine::Routine;

void SubmenuActivator::Start()
{
    if (objectsToActivate.empty()) {
        for (const auto& menu : GetGameObject().GetComponentsInChildren<SubMenu>(true)) {
            objectsToActivate.push_back(platform::engine::Ref<platform::engine::GameObject>(&menu->GetGameObject()));
        }
    }
    // The component comes in as a parameter, not a capture: the coroutine frame keeps its
    // parameters, while a capture would die with this temporary lambda at the first wait.
    StartRoutine([](SubmenuActivator* self) -> Routine {
        co_await platform::engine::WaitForSeconds(START_DELAY);
        co_await self->ActivateSubmenus();
    }(this));
}

Routine SubmenuActivator::ActivateSubmenus()
{
    for (auto& object : objectsToActivate) {
        if (!object) continue;
        object->SetActive(true);
        co_await platform::engine::NextFrame();
        co_await platform::engine::NextFrame();
    }
}
