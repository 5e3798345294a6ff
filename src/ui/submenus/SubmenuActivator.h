#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <vector>

namespace platform::engine {
class GameObject;
}

// Wakes the sub-menus of the sub-menu scene one after another, two frames apart, so that each
// subscribes and hides itself without all of them landing on one frame.
class SubmenuActivator : public platform::engine::Component {
public:
    static constexpr double START_DELAY = 0.5;

    // The sub-menus below it, in order, when empty.
    std::vector<platform::engine::Ref<platform::engine::GameObject>> objectsToActivate;

    platform::engine::Routine ActivateSubmenus();

protected:
    void Start() override;
};
