// PopupManager's openers of the player details and comparison popups, beside their templates:
// the popup factory includes no feature's templates.
#include "ui/popups/PopupManager.h"

#include "core/analytics/AnalyticsScreenViews.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "server/playerdetails/PlayerComparisionPopupController.h"
#include "server/playerdetails/PlayerDetailsPopupController.h"
#include "server/playerdetails/PlayerDetailsTemplates.h"

// Opens the details popup for a player, or does nothing for null. A startingTab of -1 leaves the
// choice of the first tab to the tab set.
void PopupManager::ShowPlayerDetails(const std::shared_ptr<PlayerModel>& player, int startingTab)
{
    if (!player) return;
    // Built on first use and then reused for later popups.
    if (!playerDetailsPopupTemplate) playerDetailsPopupTemplate = PlayerDetailsTemplates::DetailsPopup();
    const AnalyticsScreenViews::ScreenView* screen
        = Core::analyticsScreenViews ? &Core::analyticsScreenViews->PlayerDetailsPopup : nullptr;
    auto popup = CreatePopup(playerDetailsPopupTemplate, screen);
    auto controller = popup ? popup->GetComponent<PlayerDetailsPopupController>() : nullptr;
    if (!controller) return;
    // The player goes in first because this call picks the tab set that OpenTabIndex works on.
    controller->ShowPlayerDetails(player);
    if (startingTab != -1) controller->OpenTabIndex(startingTab);
}

// Follows the same path as the details popup, but with its own template and screen view; a popup
// that couldn't be created leaves nothing to fill.
void PopupManager::ShowPlayerComparisionPopup(const std::shared_ptr<PlayerModel>& player)
{
    if (!player) return;
    if (!playerComparisionPopupTemplate) playerComparisionPopupTemplate = PlayerDetailsTemplates::ComparisionPopup();
    const AnalyticsScreenViews::ScreenView* screen
        = Core::analyticsScreenViews ? &Core::analyticsScreenViews->PlayerComparisionPopup : nullptr;
    auto popup = CreatePopup(playerComparisionPopupTemplate, screen);
    if (auto controller = popup ? popup->GetComponent<PlayerComparisionPopupController>() : nullptr) {
        controller->ConfigurePlayersComparision(player);
    }
}
