/*
 * Fills one row of the scouting table from the player in its row data and opens his details on a
 * tap. Awake finds the labels and pictures once; UpdateUI then takes the player from `rowData` and
 * writes his values into them.
 */
#include "server/scouting/PlayerScoutedTableRowView.h"

#include "core/locator/Core.h"
#include "core/text/TextLocalizator.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/formations/FormationComponent.h"
#include "server/scouting/ScoutingTemplates.h"
#include "server/squadtables/PlayerTableRowData.h"
#include "squad/models/PlayerModel.h"
#include "ui/pictures/ImageByNumberSelector.h"
#include "ui/popups/PopupManager.h"

#include <string>

using platform::gui::Label;
using platform::gui::ui::Part;
using Parts = ScoutingTemplates;

void PlayerScoutedTableRowView::Awake()
{
    auto& self = GetGameObject();
    if (!nameText) nameText = Part<Label>(self, Parts::ROW_NAME);
    // Names come from the server: never markup, one cut line.
    if (nameText) {
        nameText->richText = false;
        nameText->wrap = false;
    }
    if (!ageText) ageText = Part<Label>(self, Parts::ROW_AGE);
    if (!qualityImage) qualityImage = Part<ImageByNumberSelector>(self, Parts::ROW_QUALITY);
    if (!formationComponent) formationComponent = Part<FormationComponent>(self, Parts::ROW_POSITIONS);
    if (!valueText) valueText = Part<TextLocalizator>(self, Parts::ROW_VALUE);
    if (auto button = GetComponent<platform::gui::Button>()) {
        // Added once. `player` is read at the tap, so the listener stays right when the row is
        // given another player.
        button->onClick.AddListener(this, [this] { ShowPlayerPopup(); });
    }
}

void PlayerScoutedTableRowView::ShowPlayerPopup()
{
    if (player && Core::popupManager) Core::popupManager->ShowPlayerDetails(player, -1);
}

void PlayerScoutedTableRowView::SetPlayerModel()
{
    // A dynamic_cast of null gives null, so missing row data and data of another type both leave
    // the row without a player.
    const auto* row = dynamic_cast<const PlayerTableRowData*>(rowData.get());
    player = row ? row->PlayerModel : nullptr;
}

void PlayerScoutedTableRowView::UpdateUI(int)
{
    SetPlayerModel();
    // With no player the parts keep their earlier content, while a tap does nothing since `player`
    // is now null.
    if (!player) return;
    if (ageText) ageText->SetText(std::to_string(player->Age));
    if (valueText) valueText->SetPrice(player->HardCoinPrice, player->SoftCoinPrice, -1, -1, -1);
    if (nameText) nameText->SetText(player->Name);
    if (qualityImage) qualityImage->SetLevel(float(player->Quality));
    if (formationComponent) formationComponent->UpdatePlayerPositions(player->Positions);
}
