#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Listeners.h"
#include "server/signing/PlayerPurchaseRequest.h"

#include <memory>

namespace EventSystems::DataReceived {
struct PlayerPurchased;
}
class ConfirmationComponent;
class FetchLoadingAndDismiss;
class PlayerModel;

// The inline confirm-and-buy control of a fixed-price player: its accept button shows the price
// and buys; a refused check or a failed answer puts its buttons back, and nothing is bought.
class BasePlayerPurchaseConfirmationController : public platform::engine::Component, public IInteractorCallback {
public:
    platform::engine::Ref<ConfirmationComponent> confirmationComponent;
    // Run after a successful purchase.
    platform::gui::Listeners<> onPurchaseSuccess;
    // May be absent.
    platform::engine::Ref<FetchLoadingAndDismiss> fetchLoadingAndDismiss;

    virtual void SetPlayerModel(std::shared_ptr<PlayerModel> player);
    // Bound to the accept button.
    void ConfirmPlayerPurchase();

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

    const std::shared_ptr<PlayerModel>& Player() const { return playerModel; }
    bool IsPurchasing() const { return purchase.IsSending(); }

protected:
    void Awake() override;

    std::shared_ptr<PlayerModel> playerModel;

private:
    void OnPlayerPurchased(const EventSystems::DataReceived::PlayerPurchased& purchased);

    PlayerPurchaseRequest purchase{*this};
    EventSystems::Subscription playerPurchased;
};
