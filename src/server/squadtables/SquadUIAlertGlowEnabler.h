#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Ref.h"
#include "ui/alerts/UIAlertGlowBaseEnabler.h"

namespace platform::gui {
class HorizontalScrollSnap;
}

// The glow of the squad menu button: on while a player placed on the pitch cannot play the next
// match, off once the squad page is reached.
class SquadUIAlertGlowEnabler : public UIAlertGlowBaseEnabler {
public:
    platform::engine::Ref<platform::gui::HorizontalScrollSnap> horizontalScrollSnap;

    bool ShouldEnableUIAlert() override;
    void OnChildCreated() override;
    void DestroyChild() override;

private:
    void OnPageChanged(int page);

    EventSystems::Subscription squadUpdated;
    std::size_t pageListener = 0;
};
