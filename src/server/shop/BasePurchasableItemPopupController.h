#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "server/shop/IPurchaseCallback.h"

class PopupBehaviour;

// The base of the shop popups: a popup opened from a "not enough" prompt closes after the first
// purchase; one opened from a shop button stays for more.
class BasePurchasableItemPopupController : public platform::engine::Component, public IPurchaseCallback {
public:
    platform::engine::Ref<PopupBehaviour> popupBehaviour;

    void SetAutoDismissAfterPurchase(bool autoDismiss) { autoDismissAfterPurchase = autoDismiss; }
    void ClosePopupAfterPurchaseSuccess() override;

protected:
    void Awake() override;
    void ClosePopup();

    bool autoDismissAfterPurchase = false;
};
