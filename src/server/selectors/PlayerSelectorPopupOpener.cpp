// PopupManager's opener of the player selector, beside the popup's template: the popup factory
// includes no feature's templates.
#include "ui/popups/PopupManager.h"

#include "core/analytics/AnalyticsScreenViews.h"
#include "core/locator/Core.h"
#include "server/selectors/SelectorTemplates.h"

void PopupManager::ShowPlayerSelectorPopup()
{
    if (!playerSelectorPopupTemplate) playerSelectorPopupTemplate = SelectorTemplates::SelectorPopup();
    const AnalyticsScreenViews::ScreenView* screen
        = Core::analyticsScreenViews ? &Core::analyticsScreenViews->PlayerSelectorPopup : nullptr;
    CreatePopup(playerSelectorPopupTemplate, screen);
}
