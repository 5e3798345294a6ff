/*
 * Fills a popup with a message and one or two buttons and shows it. The short ShowConfirmation and
 * both ShowAlert overloads supply defaults and end in the long ShowConfirmation, which sets the
 * texts, binds the buttons and has PopupBehaviour show the result. A bound click closes the popup
 * and then runs its action, and the dismiss callback clears the listeners of both buttons. Awake
 * has to run before a show call, since it finds the parts and registers that callback.
 */
#include "ui/popups/ConfirmationPopupController.h"

#include "core/settings/Preferences.h"
#include "core/settings/TutorialProgress.h"
#include "core/text/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"

using platform::gui::Button;
using platform::gui::Label;
using platform::gui::ui::Part;

namespace {

std::string AcceptText()
{
    return LocalizedText::Get("confirmation_popup_accept_button", "OK");
}

} // namespace

void ConfirmationPopupController::Awake()
{
    auto& self = GetGameObject();
    if (!confirmationMessageText) confirmationMessageText = Part<Label>(self, PopupTemplates::CONFIRMATION_MESSAGE);
    if (!acceptButton) acceptButton = Part<Button>(self, PopupTemplates::ACCEPT);
    if (!cancelButton) cancelButton = Part<Button>(self, PopupTemplates::CANCEL);
    // The captions are searched inside the buttons, so the buttons have to be found first.
    if (!acceptButtonText && acceptButton)
        acceptButtonText = acceptButton->GetGameObject().GetComponentInChildren<Label>(true);
    if (!cancelButtonText && cancelButton)
        cancelButtonText = cancelButton->GetGameObject().GetComponentInChildren<Label>(true);
    if (!popupBehaviour) popupBehaviour = GetComponent<PopupBehaviour>();
    if (popupBehaviour) {
        popupBehaviour->OnDismissCallback.AddListener(this, [this] { OnDismissAction(); });
    }
}

void ConfirmationPopupController::ShowConfirmation(const std::string& message, Action acceptAction,
    const std::string& acceptText, Action cancelAction, const std::string& cancelText, bool cancelable)
{
    // Without a PopupBehaviour nothing is shown and neither action runs; the caller gets no sign
    // of it.
    if (!popupBehaviour) {
        return;
    }
    // While a stored tutorial is pending, the popup is discarded instead of shown, unless
    // showDuringTutorial is set. Neither action runs in that case, so a caller must not wait for
    // an answer.
    if (!showDuringTutorial && TutorialProgress::IsStoredTutorialPending()) {
        popupBehaviour->DestroyAction();
        return;
    }
    if (confirmationMessageText) confirmationMessageText->SetText(message);
    if (acceptButtonText) acceptButtonText->SetText(acceptText);
    if (acceptButton) BindButton(*acceptButton, std::move(acceptAction));
    popupBehaviour->SetCancelable(cancelable);
    if (cancelButton) {
        // A cancel button needs both an action and a caption. If either is missing it is hidden,
        // which is how the alerts end up with a single button.
        if (!cancelAction || cancelText.empty()) {
            cancelButton->GetGameObject().SetActive(false);
        } else {
            if (cancelButtonText) cancelButtonText->SetText(cancelText);
            BindButton(*cancelButton, std::move(cancelAction));
        }
    }
    popupBehaviour->Show();
}

void ConfirmationPopupController::BindButton(Button& button, Action action)
{
    // Once the popup is closing, a further click (during the hide animation) runs nothing:
    // every button action runs at most once, and none after a close from the background.
    button.onClick.AddListener(this, [behaviour = popupBehaviour, action = std::move(action)] {
        if (!behaviour || behaviour->IsDismissing()) {
            return;
        }
        // The close is started before the action, so the action runs with this popup already on
        // its way out, for instance when it opens another one. The action may be null, and then
        // the click only closes.
        behaviour->OnCloseButton();
        if (action) action();
    });
}

void ConfirmationPopupController::ShowConfirmation(const std::string& message, Action acceptAction, Action cancelAction)
{
    // This overload is cancelable and uses the localized captions; a null cancel action still
    // hides the cancel button, although a caption is passed.
    ShowConfirmation(message, std::move(acceptAction), AcceptText(), std::move(cancelAction),
        LocalizedText::Get("confirmation_popup_cancel_button", "CANCEL"), true);
}

void ConfirmationPopupController::ShowAlert(const std::string& message)
{
    // With a null accept action the single button just closes the alert.
    ShowConfirmation(message, nullptr, AcceptText(), nullptr, "", true);
}

void ConfirmationPopupController::ShowAlert(
    const std::string& message, Action acceptAction, const std::string& acceptText, bool cancelable)
{
    // Passing false for cancelable suits an alert whose accept action must not be skipped.
    ShowConfirmation(message, std::move(acceptAction), acceptText, nullptr, "", cancelable);
}

void ConfirmationPopupController::OnDismissAction()
{
    ClearButtonActions();
}

void ConfirmationPopupController::ClearButtonActions()
{
    // This removes every click listener on the two buttons, including those added elsewhere, and
    // with them the actions stored by BindButton.
    if (acceptButton) acceptButton->onClick.RemoveAllListeners();
    if (cancelButton) cancelButton->onClick.RemoveAllListeners();
}
