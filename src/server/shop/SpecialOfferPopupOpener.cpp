// PopupManager's opener of the special offer, beside the popup's template: the popup factory
// includes no feature's templates.
#include "ui/popups/PopupManager.h"

#include "server/shop/SpecialOfferTemplates.h"

void PopupManager::ShowSpecialOfferPopup()
{
    if (!specialOfferPopupTemplate) specialOfferPopupTemplate = SpecialOfferTemplates::Popup();
    CreatePopup(specialOfferPopupTemplate);
}
