/*
 * Keeps an unread counter on the inbox button and opens the inbox popup when that button is
 * clicked. Awake finds the parts and binds the click, Start draws the badge once, and between
 * OnEnable and OnDisable two inbox events redraw it. Each redraw takes the count from GameData and
 * either fades the badge out or shows it at full alpha with a pulse. The fade and pulse handles
 * are kept so that a later redraw can stop a tween still running.
 */
#include "ui/navigation/TopBarController.h"

#include "core/events/GeneralEvents.h"
#include "core/events/RedrawOn.h"
#include "core/locator/Core.h"
#include "core/util/VisibilityExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "platform/tween/TweenManager.h"
#include "server/gamedata/GameData.h"
#include "server/notifications/InboxNotificationsModel.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/popups/PopupManager.h"

#include <string>

using platform::tween::TweenManager;

void TopBarController::Awake()
{
    namespace ui = platform::gui::ui;
    if (!unreadNotificationsContent)
        unreadNotificationsContent
            = ui::Part<platform::gui::CanvasGroup>(GetGameObject(), MainFrameTemplates::INBOX_BADGE);
    if (!unreadNotificationsText)
        unreadNotificationsText
            = ui::Part<platform::gui::Label>(GetGameObject(), MainFrameTemplates::INBOX_BADGE_COUNT);
    if (auto inbox = ui::Part<platform::gui::Button>(GetGameObject(), MainFrameTemplates::INBOX)) {
        inbox->onClick.AddListener(this, [this] { OpenNotificationsInboxPopup(); });
    }
}

void TopBarController::OnEnable()
{
    redraw = EventSystems::RedrawOn<EventSystems::InboxNotificationReceived, EventSystems::InboxNotificationOpened>(
        this, &TopBarController::UpdateUnreadNotifications);
}

void TopBarController::OnDisable()
{
    redraw.Reset();
}

void TopBarController::Start()
{
    UpdateUnreadNotifications();
}

void TopBarController::UpdateUnreadNotifications()
{
    if (!unreadNotificationsContent) return;
    auto& badge = unreadNotificationsContent->GetGameObject();
    // A fade left over from an earlier redraw would go on lowering alpha, and its completion would
    // deactivate the badge even if new messages had arrived meanwhile. It is therefore stopped
    // before the new state is decided.
    if (fade) fade->Kill();
    fade = nullptr;
    const auto inbox = Core::GameData ? Core::GameData->InboxNotifications : nullptr;
    // With no inbox model there is no count to show, so the badge disappears at once, without a
    // fade.
    if (!inbox) {
        badge.SetActive(false);
        return;
    }
    const auto unread = static_cast<int>(inbox->UnreadNotifications.size());
    if (unreadNotificationsText) unreadNotificationsText->SetText(std::to_string(unread));
    if (unread == 0) {
        platform::engine::Ref<platform::gui::CanvasGroup> group = unreadNotificationsContent;
        fade = VisibilityExtension::SetVisibleWithFade(this, *group, false, DISSAPPEAR_ANIMATION_TIME);
        if (fade) {
            // The object is deactivated only when the fade ends, otherwise the fade would not be
            // seen. The callback tests its own reference because the badge may be gone by then.
            fade->OnComplete([group] {
                if (group) group->GetGameObject().SetActive(false);
            });
        }
        return;
    }
    // An earlier fade may have left alpha at or near 0, so it is restored before the badge is
    // activated.
    unreadNotificationsContent->alpha = 1.0f;
    badge.SetActive(true);
    PlayBadge();
}

void TopBarController::PlayBadge()
{
    auto rect = unreadNotificationsContent ? unreadNotificationsContent->GetComponent<platform::gui::RectTransform>()
                                           : platform::engine::Ref<platform::gui::RectTransform>();
    if (!rect) return;
    if (pulse) pulse->Kill();
    // The badge jumps to 1.3 times its size and shrinks back to 1. Killing the previous pulse
    // first keeps two tweens from writing the same scale when counts arrive in quick succession.
    rect->SetLocalScale({1.3f, 1.3f});
    pulse = TweenManager::Current().To<float>(
        this, [rect] { return rect ? rect->LocalScale().x : 1.0f; },
        [rect](float s) {
            if (rect) rect->SetLocalScale({s, s});
        },
        1.0f, 0.4f);
}

void TopBarController::OpenNotificationsInboxPopup()
{
    if (Core::popupManager) Core::popupManager->ShowNotificationsInboxPopup();
}
