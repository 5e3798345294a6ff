/*
 * Adds a priced sign button in front of the inherited confirmation. A tap on it only opens the
 * confirmation; the purchase itself starts from the accept button that the base class has bound.
 * On success the surrounding popup is dismissed.
 */
#include "server/signing/PlayerSignContractController.h"

#include "core/locator/Core.h"
#include "core/text/TextLocalizator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Ui.h"
#include "server/signing/SigningTemplates.h"
#include "squad/models/PlayerModel.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/ConfirmationComponent.h"
#include "ui/popups/PopupBehaviour.h"

void PlayerSignContractController::Awake()
{
    // The base must run: it finds the confirmation and binds its accept and cancel buttons.
    BasePlayerPurchaseConfirmationController::Awake();
    // The control is a part inside the popup, so the behaviour is looked for up the tree.
    if (!popupBehaviour) popupBehaviour = GetGameObject().GetComponentInParent<PopupBehaviour>();
    auto& self = GetGameObject();
    if (!signButtonText) signButtonText = platform::gui::ui::Part<TextLocalizator>(self, SigningTemplates::SIGN_PRICE);
    if (auto sign = platform::gui::ui::Part<platform::gui::Button>(self, SigningTemplates::SIGN_BUTTON)) {
        sign->onClick.AddListener(this, [this] {
            if (confirmationComponent && playerModel) confirmationComponent->SimplyOpenConfirmation();
        });
    }
}

void PlayerSignContractController::SetPlayerModel(std::shared_ptr<PlayerModel> player)
{
    BasePlayerPurchaseConfirmationController::SetPlayerModel(std::move(player));
    // The argument has been moved away by now, so the prices are read from the stored model.
    if (playerModel && signButtonText) {
        signButtonText->SetPrice(playerModel->HardCoinPrice, playerModel->SoftCoinPrice, -1, -1, -1);
    }
}

// Replaces the base handler without calling it: onPurchaseSuccess is not invoked, and the
// confirmation is reset rather than closed, as it goes with the popup. The dismissal goes through
// the back button's handler, and needs both it and the popup to be present.
void PlayerSignContractController::OnSuccess()
{
    if (confirmationComponent) confirmationComponent->ResetView();
    if (popupBehaviour && Core::hardwareBackButtonBehavior) {
        Core::hardwareBackButtonBehavior->DismissGivenItem(*popupBehaviour);
    }
}
