#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace EventSystems {
struct SubMenuEnter;
struct SubMenuExit;
} // namespace EventSystems
namespace platform::gui {
class Graphic;
}

// Catches touches while a sub-menu is open or sliding, so nothing behind it takes them.
class SubMenuRaycastBlockerBehaviour : public platform::engine::Component {
public:
    // Its own graphic when empty.
    platform::engine::Ref<platform::gui::Graphic> raycastBlocker;

    void OnSubmenuEnter(const EventSystems::SubMenuEnter& event);
    void OnSubmenuExit(const EventSystems::SubMenuExit& event);

protected:
    void Awake() override;

private:
    EventSystems::Subscription subscriptions;
};
