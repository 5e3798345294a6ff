#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace platform::gui {
class CanvasGroup;
class Label;
} // namespace platform::gui
namespace platform::tween {
class Tween;
}

// The top bar's inbox button and its badge of unread messages.
class TopBarController : public platform::engine::Component {
public:
    static constexpr float DISSAPPEAR_ANIMATION_TIME = 0.3f;

    // Found under "Inbox/Badge" when empty.
    platform::engine::Ref<platform::gui::CanvasGroup> unreadNotificationsContent;
    platform::engine::Ref<platform::gui::Label> unreadNotificationsText;

    void UpdateUnreadNotifications();
    void OpenNotificationsInboxPopup();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // The badge's little pulse when it shows a count.
    void PlayBadge();

    std::shared_ptr<platform::tween::Tween> fade;
    std::shared_ptr<platform::tween::Tween> pulse;
    // While enabled.
    EventSystems::Subscription redraw;
};
