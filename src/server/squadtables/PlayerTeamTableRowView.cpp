/*
 * Fills a compact player row from its row data and opens the player's details on a tap. Awake
 * finds the widgets and attaches the click; each UpdateUI fetches the player again through
 * SetPlayerModel before writing the texts. The popup relies on the player stored by that step.
 */
#include "server/squadtables/PlayerTeamTableRowView.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/formations/FormationComponent.h"
#include "server/squadtables/PlayerTableRowData.h"
#include "squad/models/PlayerModel.h"
#include "ui/pictures/ImageByNumberSelector.h"
#include "ui/popups/PopupManager.h"

#include <string>

using platform::gui::Label;
using platform::gui::ui::Part;

void PlayerTeamTableRowView::Awake()
{
    auto& self = GetGameObject();
    // A reference set beforehand wins over the lookup by part name.
    if (!dorsalTxt) dorsalTxt = Part<Label>(self, DORSAL);
    if (!positionTxt) positionTxt = Part<Label>(self, POSITION);
    if (!ageTxt) ageTxt = Part<Label>(self, AGE);
    if (!nameTxt) nameTxt = Part<Label>(self, NAME);
    // Names come from other players: their text is never markup, and keeps to one cut line.
    if (nameTxt) {
        nameTxt->richText = false;
        nameTxt->wrap = false;
    }
    if (!rols) rols = Part<FormationComponent>(self, ROLS);
    if (!quality) quality = Part<ImageByNumberSelector>(self, QUALITY);
    if (auto button = self.GetComponent<platform::gui::Button>()) {
        // The click goes through the virtual OnRowTapped, so a subclass can change what a tap does
        // without adding a listener of its own.
        button->onClick.AddListener(this, [this] { OnRowTapped(); });
    }
}

void PlayerTeamTableRowView::SetPlayerModel()
{
    const auto* row = dynamic_cast<const PlayerTableRowData*>(rowData.get());
    // The cast gives null for a missing row or another kind of row, which clears the player kept
    // from before.
    playerModel = row ? row->PlayerModel : nullptr;
}

void PlayerTeamTableRowView::UpdateUI(int)
{
    SetPlayerModel();
    // Without a player the method stops here, and the widgets keep what they last showed.
    if (!playerModel) return;
    if (dorsalTxt) dorsalTxt->SetText(std::to_string(playerModel->Dorsal));
    if (positionTxt) positionTxt->SetText(playerModel->GetPlayerPositionAbbreviation());
    if (ageTxt) ageTxt->SetText(std::to_string(playerModel->Age));
    if (nameTxt) nameTxt->SetText(playerModel->Name);
    if (rols) rols->UpdatePlayerPositions(playerModel->Positions);
    if (quality) quality->SetLevel(float(playerModel->Quality));
}

void PlayerTeamTableRowView::ShowPlayerPopup()
{
    // Needs an earlier UpdateUI that found a player; otherwise the tap does nothing.
    if (playerModel && Core::popupManager) Core::popupManager->ShowPlayerDetails(playerModel, -1);
}
