/*
 * Shows a club's league line and opens its team popup on a click. Awake finds the parts and
 * connects the button, UpdateUI fills them from the current row data, and ShowTeamPopup reads that
 * data again at the click, so it opens the club shown at that moment.
 */
#include "server/standings/StandingTeamTableRowView.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/standings/StandingTeamTableRowData.h"
#include "squad/models/TeamModel.h"
#include "squad/models/TeamStatsModel.h"
#include "squad/utilities/PlayerNameUtils.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/PopupManager.h"

#include <string>

using platform::gui::Label;
using platform::gui::ui::Part;

void StandingTeamTableRowView::Awake()
{
    auto& self = GetGameObject();
    if (!positionTxt) positionTxt = Part<Label>(self, POSITION);
    if (!nameTxt) nameTxt = Part<Label>(self, NAME);
    if (!pointsTxt) pointsTxt = Part<Label>(self, POINTS);
    if (!background) background = GetComponent<platform::gui::Image>();
    // Club names come from other players: never markup.
    if (nameTxt) {
        nameTxt->richText = false;
        // Keeps a long name on one line.
        nameTxt->wrap = false;
    }
    if (auto button = GetComponent<platform::gui::Button>()) {
        button->onClick.AddListener(this, [this] { ShowTeamPopup(); });
    }
}

void StandingTeamTableRowView::UpdateUI(int)
{
    const auto* row = dynamic_cast<const StandingTeamTableRowData*>(rowData.get());
    // Without a club the line keeps its earlier content.
    if (!row || !row->TeamModel) return;
    const TeamModel& team = *row->TeamModel;
    if (positionTxt) positionTxt->SetText(std::to_string(team.Position));
    if (nameTxt) nameTxt->SetText(PlayerNameUtils::CropString(team.Name, NAME_CHARACTERS));
    // A club without season stats shows a dash, which sets it apart from one with 0 points.
    if (pointsTxt) pointsTxt->SetText(team.SeasonStats ? std::to_string(team.SeasonStats->Points) : "-");
    // Set both ways, so a view reused for another club loses an earlier highlight.
    if (background) background->color = team.Id == row->TeamIdToHighlight ? highlightColor : normalColor;
}

void StandingTeamTableRowView::ShowTeamPopup()
{
    const auto* row = dynamic_cast<const StandingTeamTableRowData*>(rowData.get());
    if (!row || !row->TeamModel || !Core::popupManager) return;
    // Read before the dismissal, which may destroy this row with its popup.
    const std::string id = row->TeamModel->Id;
    // Dismissed before the new popup opens; the other way round, the top item could be the team
    // popup itself. After this call only the local id and Core are used, never the row's members.
    if (row->DismissOnClick && Core::hardwareBackButtonBehavior) Core::hardwareBackButtonBehavior->DismissTopItem();
    Core::popupManager->ShowTeam(id);
}
