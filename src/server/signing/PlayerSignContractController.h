#pragma once

#include "platform/engine/Ref.h"
#include "server/signing/BasePlayerPurchaseConfirmationController.h"

class PopupBehaviour;
class TextLocalizator;

// The sign control of the player details popup: the confirmation of a scouted, promise or daily
// offer player, whose success closes the popup it sits in.
class PlayerSignContractController : public BasePlayerPurchaseConfirmationController {
public:
    platform::engine::Ref<PopupBehaviour> popupBehaviour;
    platform::engine::Ref<TextLocalizator> signButtonText;

    void SetPlayerModel(std::shared_ptr<PlayerModel> player) override;
    // Bound to the accept button.
    void OnPurchaseConfirmationButton() { ConfirmPlayerPurchase(); }

    void OnSuccess() override;

protected:
    void Awake() override;
};
