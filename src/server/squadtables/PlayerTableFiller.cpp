/*
 * Builds the squad table from the team in GameData: separators first, then one row per listed
 * player, then a sort that brings each player to its group. Start fills the table once and
 * afterwards repeats the same full rebuild on a purchase, a squad update or a match update.
 */
#include "server/squadtables/PlayerTableFiller.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/RedrawOn.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "server/gamedata/GameData.h"
#include "server/squadtables/PlayerAlignementTableRowData.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "ui/tables/TableView.h"
#include "ui/tables/TextLineSeparatorTableRowData.h"

#include <memory>

void PlayerTableFiller::Start()
{
    if (!table) table = platform::engine::Ref(GetGameObject().GetComponent<TableView>());
    FillTableWithPlayers();
    using namespace EventSystems::DataReceived;
    subscriptions = EventSystems::RedrawOn<PlayerPurchased, PlayerSquadUpdated, AfterMatchUpdateDataRecieved>(
        this, &PlayerTableFiller::FillTableWithPlayers);
}

void PlayerTableFiller::FillTableWithPlayers()
{
    // Without a table or team data the present content is left as it is.
    if (!table || !Core::GameData || !Core::GameData->Team) return;
    const auto& players = Core::GameData->Team->Players;
    TableView::Rows rows{std::make_shared<TextLineSeparatorTableRowData>("team_field_formation"),
        std::make_shared<TextLineSeparatorTableRowData>("team_field_bench")};
    // The count covers the whole squad list, including entries skipped below: 19 gives two
    // separators, 20 gives three.
    if (int(players.size()) >= NOT_CALLED_SEPARATOR_FROM) {
        rows.push_back(std::make_shared<TextLineSeparatorTableRowData>("team_field_not_called"));
    }
    for (const auto& player : players) {
        if (!player || player->CurrentPositionInField == PlayerModel::PlayerPosition::TUTORIAL_AUCTION) continue;
        rows.push_back(std::make_shared<PlayerAlignementTableRowData>(player));
    }
    // The rows are still in squad order here, so the sort has to follow; it relies on the rows'
    // own comparisons.
    table->GenerateContent(std::move(rows));
    table->SortList(TableRowData::SortType::POSITION_IN_FIELD, false);
}
