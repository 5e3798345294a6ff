// PopupManager's opener of the special player offer, beside the popup's template: the popup
// factory includes no feature's templates.
#include "ui/popups/PopupManager.h"

#include "server/signing/SigningTemplates.h"

void PopupManager::ShowSpecialPlayerOfferPopup()
{
    if (!specialPlayerOfferPopupTemplate) specialPlayerOfferPopupTemplate = SigningTemplates::SpecialPlayerOfferPopup();
    CreatePopup(specialPlayerOfferPopupTemplate);
}
