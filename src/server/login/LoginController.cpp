/*
 * Runs the guest login: the spinner goes on and the buttons off before the request starts, and its
 * callback reverses both whatever the result.
 */
#include "server/login/LoginController.h"

#include "core/locator/Core.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "server/accounts/UserManager.h"
#include "ui/toast/ToastController.h"

void LoginController::PlayAsGuest()
{
    if (playAsGuestLoading) playAsGuestLoading->SetActive(true);
    SetButtonsInteraction(false);
    if (!Core::userManager) return;
    // The answer may come later, so the callback, which uses this, is bound to the component. Any
    // result but SIGN_IN_SUCCESS shows the error toast.
    Core::userManager->LoginWithAnonymousUser(
        platform::engine::BindToOwner(this, [this](UserManagerResult::Results result) {
            if (playAsGuestLoading) playAsGuestLoading->SetActive(false);
            SetButtonsInteraction(true);
            if (result != UserManagerResult::Results::SIGN_IN_SUCCESS && Core::toastController) {
                Core::toastController->ShowGenericErrorToast();
            }
        }));
}

void LoginController::SetButtonsInteraction(bool interactable)
{
    for (const auto& button : buttons) {
        if (button) button->SetInteractable(interactable);
    }
}
