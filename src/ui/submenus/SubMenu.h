#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Listeners.h"
#include "server/sound/Sound.h"
#include "ui/backkey/IDismissable.h"
#include "ui/submenus/SubMenuType.h"

#include <functional>
#include <memory>

namespace EventSystems {
struct SubMenuEnter;
}
namespace platform::gui {
class CanvasGroup;
class RectTransform;
} // namespace platform::gui
namespace platform::tween {
class Sequence;
}

// A full-screen panel of the sub-menu scene that slides up from below when SubMenuEnter names
// its type, sits on the back-key stack while open, and slides away on Dismiss.
class SubMenu : public platform::engine::Component, public IDismissable {
public:
    static constexpr float DEFAULT_ANIMATION_SPEED = 0.3f;

    SubMenuType type = SubMenuType::UNDEFINED;
    // Seconds of the slide; 0 means the default.
    float animationSpeed = 0.0f;
    // Found as the child "Container" when empty.
    platform::engine::Ref<platform::gui::RectTransform> container;
    Sound appearSound;
    Sound dismissSound;

    platform::gui::Listeners<> BeforeAppear;
    platform::gui::Listeners<> OnCompletlyAppear;
    platform::gui::Listeners<> BeforeDissappear;
    platform::gui::Listeners<> OnCompletlyDissappear;
    std::function<void()> OnSubMenuOpenCallback;
    std::function<void()> OnDismissCallback;

    void CheckShowMe(const EventSystems::SubMenuEnter& event);
    void Dismiss() override;
    bool CanDismissNow() override { return opened; }
    // Its close button: everything on the back-key stack goes, this sub-menu with it.
    void OnCloseButton();
    void PlayAnimation(bool backwards);
    void TrackSubmenuScreenView();
    void TweenUpdate();
    void OnTweenRewind();

    bool IsOpened() const { return opened; }
    // 0 closed, 1 fully open.
    float YPosition() const { return yPosition; }

protected:
    void Awake() override;
    void Start() override;

private:
    void CloseWithEverythingAbove();

    std::shared_ptr<platform::tween::Sequence> appear;
    float yPosition = 0.0f;
    float alpha = 1.0f;
    platform::engine::Ref<platform::gui::CanvasGroup> group;
    bool opened = false;
    EventSystems::Subscription showMe;
};
