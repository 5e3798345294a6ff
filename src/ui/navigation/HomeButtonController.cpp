/*
 * On a click, asks for a submenu through the event system, or shows a toast when the button is
 * locked. The lock is checked at each click, so an unlock takes effect without a refresh.
 */
#include "ui/navigation/HomeButtonController.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "ui/toast/ToastController.h"

void HomeButtonController::Awake()
{
    if (auto button = GetComponent<platform::gui::Button>())
        button->onClick.AddListener(this, [this] { OnButtonClick(); });
}

void HomeButtonController::OnButtonClick()
{
    if (!IsButtonUnlocked()) {
        if (Core::toastController) Core::toastController->ShowToast(blockedToastLocalizationKey.key);
        return;
    }
    if (Core::events) Core::events->Trigger(EventSystems::SubMenuEnter{subMenuToOpen});
}
