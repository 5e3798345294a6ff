#include "server/selectors/PlayerSelectorTableRowView.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/selectors/SelectorTemplates.h"
#include "server/squadtables/PlayerTableRowData.h"
#include "squad/models/PlayerModel.h"

#include <string>

using platform::gui::ui::Part;

void PlayerSelectorTableRowView::Awake()
{
    auto& self = GetGameObject();
    if (!dorsalTxt) dorsalTxt = Part<platform::gui::Label>(self, SelectorTemplates::ROW_DORSAL);
    if (!ageTxt) ageTxt = Part<platform::gui::Label>(self, SelectorTemplates::ROW_AGE);
    if (!nameTxt) nameTxt = Part<platform::gui::Label>(self, SelectorTemplates::ROW_NAME);
    // Names come from other players: their text is never markup, and keeps to one cut line.
    if (nameTxt) {
        nameTxt->richText = false;
        nameTxt->wrap = false;
    }
    if (!quality) quality = Part<platform::gui::Label>(self, SelectorTemplates::ROW_QUALITY);
    if (auto button = self.GetComponent<platform::gui::Button>()) {
        button->onClick.AddListener(this, [this] { SelectPlayer(); });
    }
}

void PlayerSelectorTableRowView::SetPlayerModel()
{
    const auto* row = dynamic_cast<const PlayerTableRowData*>(rowData.get());
    playerModel = row ? row->PlayerModel : nullptr;
}

void PlayerSelectorTableRowView::UpdateUI(int)
{
    SetPlayerModel();
    if (!playerModel) return;
    if (dorsalTxt) dorsalTxt->SetText(std::to_string(playerModel->Dorsal));
    if (ageTxt) ageTxt->SetText(std::to_string(playerModel->Age));
    if (nameTxt) nameTxt->SetText(playerModel->Name);
    if (quality) quality->SetText(std::to_string(playerModel->Quality));
}

void PlayerSelectorTableRowView::SelectPlayer()
{
    if (playerModel && Core::events) Core::events->Trigger(EventSystems::PlayerSelected{playerModel});
}
