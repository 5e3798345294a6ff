// PopupManager's opener of the inbox popup, beside the popup's template: the popup factory includes
// no feature's templates.
#include "ui/popups/PopupManager.h"

#include "core/analytics/AnalyticsScreenViews.h"
#include "core/locator/Core.h"
#include "server/notifications/NotificationsInboxTemplates.h"

void PopupManager::ShowNotificationsInboxPopup()
{
    if (!notificationsInboxPopupTemplate) notificationsInboxPopupTemplate = NotificationsInboxTemplates::Popup();
    const AnalyticsScreenViews::ScreenView* screen
        = Core::analyticsScreenViews ? &Core::analyticsScreenViews->NotificationsInboxPopup : nullptr;
    CreatePopup(notificationsInboxPopupTemplate, screen);
}
