/*
 * Maps a page number to its screen view, 0 for Shop through 4 for Club, then stores and reports
 * it. Numbers outside that range change nothing.
 */
#include "server/analytics/AnalyticsMainScreenViewTracker.h"

#include "core/analytics/AnalyticsScreenViews.h"
#include "core/locator/Core.h"

void AnalyticsMainScreenViewTracker::OnPageChanged(int page)
{
    auto& views = *Core::analyticsScreenViews;
    const AnalyticsScreenViews::ScreenView* pages[]
        = {&views.Shop, &views.Market, &views.Home, &views.Squad, &views.Club};
    if (page < 0 || page >= 5) {
        return;
    }
    views.currentMainScreenView = *pages[page];
    views.SetScreenName(views.currentMainScreenView.ScreenName, views.currentMainScreenView.ScreenClass);
}
