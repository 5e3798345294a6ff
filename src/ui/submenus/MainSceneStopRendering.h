#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace EventSystems {
struct SubMenuEnter;
struct SubMenuExit;
struct SubMenuOpenAnimationFinished;
} // namespace EventSystems
namespace platform::gui {
class CanvasGroup;
}

// Stops drawing the main scene while a sub-menu covers all of it; it shows during both slides.
class MainSceneStopRendering : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::CanvasGroup> canvasGroup;

    void OnSubMenuOpenAnimationFinished(const EventSystems::SubMenuOpenAnimationFinished& event);
    void OnSubMenuEnter(const EventSystems::SubMenuEnter& event);
    void OnSubMenuExit(const EventSystems::SubMenuExit& event);

protected:
    void Start() override;

private:
    EventSystems::Subscription subscriptions;
};
