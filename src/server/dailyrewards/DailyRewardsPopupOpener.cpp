// PopupManager's opener of the daily rewards popup, beside the popup's template.
#include "ui/popups/PopupManager.h"

#include "core/analytics/AnalyticsScreenViews.h"
#include "core/locator/Core.h"
#include "server/dailyrewards/DailyRewardTemplates.h"

void PopupManager::ShowDailyRewardsPopup()
{
    if (!dailyRewardsPopupTemplate) dailyRewardsPopupTemplate = DailyRewardTemplates::Popup();
    const AnalyticsScreenViews::ScreenView* screen
        = Core::analyticsScreenViews ? &Core::analyticsScreenViews->DailyRewardsPopup : nullptr;
    CreatePopup(dailyRewardsPopupTemplate, screen);
}
