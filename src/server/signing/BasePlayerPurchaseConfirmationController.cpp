/*
 * Drives an inline confirmation that buys one player. The accept button leads to
 * ConfirmPlayerPurchase, which hands the player and its prices to the purchase request; the answer
 * comes back through OnSuccess or OnError. Loading starts only once a request has really gone out.
 * It is hidden by the event for the purchased player or by an error, while the confirmation's own
 * view is put back by the answer handlers.
 */
#include "server/signing/BasePlayerPurchaseConfirmationController.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/gui/Ui.h"
#include "server/signing/SigningTemplates.h"
#include "squad/models/PlayerModel.h"
#include "ui/loading/FetchLoadingAndDismiss.h"
#include "ui/popups/ConfirmationComponent.h"
#include "ui/toast/ToastController.h"

// Keeps references that are already set and looks up only the empty ones. The confirmation is
// sought on this object first, then at the template's path below it.
void BasePlayerPurchaseConfirmationController::Awake()
{
    if (!fetchLoadingAndDismiss) fetchLoadingAndDismiss = GetComponent<FetchLoadingAndDismiss>();
    if (!confirmationComponent) confirmationComponent = GetComponent<ConfirmationComponent>();
    if (!confirmationComponent) {
        confirmationComponent
            = platform::gui::ui::Part<ConfirmationComponent>(GetGameObject(), SigningTemplates::CONFIRMATION);
    }
    if (confirmationComponent) {
        confirmationComponent->OnAcceptClick.AddListener(this, [this] { ConfirmPlayerPurchase(); });
        // Cancel is ignored while a purchase is running, so the confirmation stays open until the
        // answer arrives.
        confirmationComponent->OnCancelClick.AddListener(this, [this] {
            if (confirmationComponent && !purchase.IsSending()) confirmationComponent->CloseConfirmation();
        });
    }
    if (Core::events) {
        playerPurchased = Core::events->Subscribe(
            EventSystems::Callback<&BasePlayerPurchaseConfirmationController::OnPlayerPurchased>(this));
    }
}

// Call it after Awake has found the confirmation, or the model is stored without its price being
// shown. A null player leaves the last price on the button, but accepting then sends nothing.
void BasePlayerPurchaseConfirmationController::SetPlayerModel(std::shared_ptr<PlayerModel> player)
{
    playerModel = std::move(player);
    if (playerModel && confirmationComponent) {
        confirmationComponent->SetAcceptButtonPrice(playerModel->HardCoinPrice, playerModel->SoftCoinPrice, -1, -1, -1);
    }
}

void BasePlayerPurchaseConfirmationController::ConfirmPlayerPurchase()
{
    // A second tap while the purchase runs sends nothing and leaves the loading button alone.
    if (purchase.IsSending()) {
        return;
    }
    // The balance check covers hard and soft coins, the same two prices the accept button shows. A
    // player of 5 hard and 200 soft coins gives the targets 5 and 200.
    const bool sent = playerModel
        && purchase.Send(playerModel,
            {{EconomyItem::HARD_COIN, static_cast<float>(playerModel->HardCoinPrice)},
                {EconomyItem::SOFT_COIN, playerModel->SoftCoinPrice}});
    if (!sent) {
        // Nothing is on its way, so no answer will come to restore the buttons; it has to happen
        // here.
        if (confirmationComponent) confirmationComponent->ResetView();
        return;
    }
    if (fetchLoadingAndDismiss) fetchLoadingAndDismiss->ShowLoading();
    if (confirmationComponent) confirmationComponent->StartAcceptLoading();
}

// The event can concern any player, so the ids are compared before this control's loading is
// hidden. OnSuccess leaves that loading alone.
void BasePlayerPurchaseConfirmationController::OnPlayerPurchased(
    const EventSystems::DataReceived::PlayerPurchased& purchased)
{
    if (playerModel && fetchLoadingAndDismiss && purchased.purchasedPlayer
        && purchased.purchasedPlayer->Id == playerModel->Id) {
        fetchLoadingAndDismiss->HideLoading();
    }
}

void BasePlayerPurchaseConfirmationController::OnSuccess()
{
    // Listeners run while the confirmation is still open; it is closed after them.
    onPurchaseSuccess.Invoke();
    if (confirmationComponent) confirmationComponent->ResetViewAndCloseConfirmation();
}

void BasePlayerPurchaseConfirmationController::OnError(std::optional<ApiError> error)
{
    if (fetchLoadingAndDismiss) fetchLoadingAndDismiss->HideLoading();
    if (confirmationComponent) confirmationComponent->ResetView();
    // The withdrawal has said why already.
    if (!PlayerPurchaseRequest::IsNotAvailable(error) && Core::toastController) {
        Core::toastController->ShowToast("generic_error");
    }
}
