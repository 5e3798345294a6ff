// PopupManager's openers of the shop popups, beside their templates: the popup factory includes
// no feature's templates.
#include "ui/popups/PopupManager.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "server/shop/InAppPurchasableItemPopupController.h"
#include "server/shop/ShopTemplates.h"

void PopupManager::ShowInAppPurchasableItems(bool autoDismiss)
{
    if (!inAppPurchasableItemsPopupTemplate)
        inAppPurchasableItemsPopupTemplate = ShopTemplates::InAppPurchasablePopup();
    const auto popup = CreatePopup(inAppPurchasableItemsPopupTemplate);
    const auto controller = popup ? popup->GetComponent<InAppPurchasableItemPopupController>()
                                  : platform::engine::Ref<InAppPurchasableItemPopupController>();
    if (!controller) return;
    controller->SetAutoDismissAfterPurchase(autoDismiss);
    controller->ShowInAppPurchasableItems();
}

void PopupManager::ShowRateAppPopup()
{
    if (!rateAppPopupTemplate) rateAppPopupTemplate = ShopTemplates::RateAppPopup();
    CreatePopup(rateAppPopupTemplate);
}
