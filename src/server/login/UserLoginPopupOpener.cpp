// PopupManager's opener of the sign-in popup, beside the popup's template: the popup factory
// includes no feature's templates.
#include "ui/popups/PopupManager.h"

#include "server/login/LoginTemplates.h"

void PopupManager::ShowUserLoginPopup()
{
    if (!userLoginPopupTemplate) userLoginPopupTemplate = LoginTemplates::UserLoginPopup();
    CreatePopup(userLoginPopupTemplate);
}
