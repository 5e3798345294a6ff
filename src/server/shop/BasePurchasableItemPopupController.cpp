/*
 * Closes the popup through its PopupBehaviour, after a purchase only when autoDismissAfterPurchase
 * is set.
 */
#include "server/shop/BasePurchasableItemPopupController.h"

#include "platform/engine/GameObject.h"
#include "ui/popups/PopupBehaviour.h"

void BasePurchasableItemPopupController::Awake()
{
    if (!popupBehaviour) popupBehaviour = GetComponent<PopupBehaviour>();
}

void BasePurchasableItemPopupController::ClosePopupAfterPurchaseSuccess()
{
    if (autoDismissAfterPurchase) ClosePopup();
}

void BasePurchasableItemPopupController::ClosePopup()
{
    // A popup already on its way out is not closed twice.
    if (popupBehaviour && !popupBehaviour->IsDismissing()) popupBehaviour->OnCloseButton();
}
