// PopupManager's opener of the other-club popup, beside the popup's template: the popup factory
// includes no feature's templates.
#include "ui/popups/PopupManager.h"

#include "core/analytics/AnalyticsScreenViews.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "server/gamedata/GameData.h"
#include "server/teampopup/TeamPopupController.h"
#include "server/teampopup/TeamPopupTemplates.h"
#include "squad/models/TeamModel.h"

void PopupManager::ShowTeam(const std::string& teamID)
{
    // The user's own club has its own screens.
    if (teamID.empty() || (Core::GameData && Core::GameData->Team && Core::GameData->Team->Id == teamID)) return;
    if (!teamPopupTemplate) teamPopupTemplate = TeamPopupTemplates::Popup();
    const AnalyticsScreenViews::ScreenView* screen
        = Core::analyticsScreenViews ? &Core::analyticsScreenViews->TeamDetailPopup : nullptr;
    auto popup = CreatePopup(teamPopupTemplate, screen);
    if (!popup) return;
    if (auto controller = popup->GetComponent<TeamPopupController>()) controller->LoadTeamInfo(teamID);
}
