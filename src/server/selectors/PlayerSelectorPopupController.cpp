/*
 * Fills the popup's table with the team's players and waits for a PlayerSelected event, which
 * closes the popup. Closing by either way ends in DestroyAction, where playerSelected tells a
 * choice from a plain dismissal.
 */
#include "server/selectors/PlayerSelectorPopupController.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "server/selectors/SelectorTemplates.h"
#include "server/squadtables/PlayerTableRowData.h"
#include "squad/models/TeamModel.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/tables/TableView.h"

#include <memory>

void PlayerSelectorPopupController::Start()
{
    if (Core::events) {
        selected
            = Core::events->Subscribe(EventSystems::Callback<&PlayerSelectorPopupController::OnPlayerSelected>(this));
    }
    if (!popupBehaviour) popupBehaviour = platform::engine::Ref(GetGameObject().GetComponent<PopupBehaviour>());
    if (popupBehaviour) popupBehaviour->OnDismissCallback.AddListener(this, [this] { DestroyAction(); });
    if (!playersTable) playersTable = platform::gui::ui::Part<TableView>(GetGameObject(), SelectorTemplates::PLAYERS);
    // The subscription and the dismiss listener are already set, so closing works even without a
    // table.
    if (!playersTable) return;
    TableView::Rows rows;
    if (Core::GameData && Core::GameData->Team) {
        for (const auto& player : Core::GameData->Team->Players) {
            rows.push_back(std::make_shared<PlayerTableRowData>(player));
        }
    }
    playersTable->GenerateContent(std::move(rows));
    playersTable->SortList(TableRowData::SortType::POSITION_IN_FIELD, false);
}

void PlayerSelectorPopupController::OnPlayerSelected(const EventSystems::PlayerSelected&)
{
    // Must be set before the dismissal, which leads to DestroyAction; otherwise a null choice
    // would follow the real one.
    playerSelected = true;
    if (popupBehaviour && Core::hardwareBackButtonBehavior) {
        Core::hardwareBackButtonBehavior->DismissGivenItem(*popupBehaviour);
    }
}

void PlayerSelectorPopupController::DestroyAction()
{
    // Unsubscribing first keeps the null announcement below from coming back to OnPlayerSelected,
    // which would take it for a choice.
    selected = {};
    if (!playerSelected && Core::events) Core::events->Trigger(EventSystems::PlayerSelected{nullptr});
}
