// PopupManager's opener of the manager popup, beside the popup's template: the popup factory
// includes no feature's templates.
#include "ui/popups/PopupManager.h"

#include "core/analytics/AnalyticsScreenViews.h"
#include "core/locator/Core.h"
#include "server/manager/ManagerPopupTemplates.h"

void PopupManager::ShowManager()
{
    if (!managerPopupTemplate) managerPopupTemplate = ManagerPopupTemplates::Popup();
    const AnalyticsScreenViews::ScreenView* screen
        = Core::analyticsScreenViews ? &Core::analyticsScreenViews->ManagerPopup : nullptr;
    CreatePopup(managerPopupTemplate, screen);
}
