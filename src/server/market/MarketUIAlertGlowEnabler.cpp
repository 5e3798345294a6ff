/*
 * Asks the alert helper whether the glow is due, and follows the page changes of the scroll snap
 * to put it out.
 */
#include "server/market/MarketUIAlertGlowEnabler.h"

#include "platform/gui/HorizontalScrollSnap.h"
#include "ui/alerts/UIAlertStateHelper.h"
#include "ui/navigation/PaginationInterface.h"

bool MarketUIAlertGlowEnabler::ShouldEnableUIAlert()
{
    return UIAlertStateHelper().ShouldShowMarketMenuButtonGlow();
}

// Without a scroll snap there is nothing to listen to, and page changes then leave the glow as it
// is.
void MarketUIAlertGlowEnabler::OnChildCreated()
{
    // Bound to this component: the listener goes with it.
    if (horizontalScrollSnap) {
        horizontalScrollSnap->onSelectionPageChanged.AddListener(
            *this, [this](int page) { OnSwipeNavigationPageChanged(page); });
    }
}

void MarketUIAlertGlowEnabler::OnSwipeNavigationPageChanged(int page)
{
    if (page == PaginationInterface::MARKET_PAGE) DisableUIAlert();
}
