/*
 * Turns a button click into a SubMenuEnter event naming the sub-menu to open. The opener holds no
 * reference to the panel: the SubMenu with the matching type reacts by itself.
 */
#include "ui/submenus/SubMenuOpener.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/settings/TutorialProgress.h"
#include "platform/device/Reachability.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "ui/toast/ToastController.h"

void SubMenuOpener::Awake()
{
    // With the flag off, the click isn't connected and OpenSubMenu has to be called from
    // elsewhere.
    if (!autoAddButtonOnCLickAction) return;
    if (auto button = GetComponent<platform::gui::Button>())
        button->onClick.AddListener(this, [this] { OpenSubMenu(); });
}

void SubMenuOpener::OpenSubMenu()
{
    if (TutorialProgress::IsTutorialFinished() && doNotOpenWithoutConnectivity
        && !platform::device::Reachability::IsInternetReachable()) {
        // The toast takes the place of the event, so no sub-menu reacts to this click.
        if (Core::toastController) Core::toastController->ShowToast(errorMessageKey.key);
        return;
    }
    if (Core::events) Core::events->Trigger(EventSystems::SubMenuEnter{subMenuToOpen});
}
