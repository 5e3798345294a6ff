/*
 * Shows one club's players twice, as a sorted table and as spots on a pitch. LoadPlayers stores
 * the list first, because FillTable and FillField both read it from there. Each of them skips null
 * players and returns early when its widget is unset.
 */
#include "server/teampopup/TeamPopupSquadController.h"

#include "server/formations/SingleTeamFormationPreview.h"
#include "server/squadtables/PlayerTableRowData.h"
#include "squad/models/PlayerModel.h"
#include "ui/tables/TableView.h"

namespace {

// The goalkeeper always stands here, whatever the club stored.
constexpr FieldCoordinate GOALKEEPER_SPOT{0.5f, 0.1f};

} // namespace

void TeamPopupSquadController::LoadPlayers(
    const std::vector<std::shared_ptr<PlayerModel>>& squad, platform::render::Color colour)
{
    players = squad;
    FillTable();
    FillField(colour);
}

void TeamPopupSquadController::FillTable()
{
    if (!playersTable) return;
    TableView::Rows rows;
    for (const auto& player : players) {
        if (player) rows.push_back(std::make_shared<PlayerTableRowData>(player));
    }
    playersTable->GenerateContent(std::move(rows));
    // Sorting comes after GenerateContent, since it needs the new rows in place.
    playersTable->SortList(TableRowData::SortType::POSITION_IN_FIELD, false);
}

void TeamPopupSquadController::FillField(platform::render::Color colour)
{
    using Position = PlayerModel::PlayerPosition;
    if (!field) return;
    std::vector<FieldCoordinate> coordinates;
    for (const auto& player : players) {
        if (!player) continue;
        const Position at = player->CurrentPositionInField;
        // Players off the pitch add no spot: a squad of 18 with 7 on the bench gives 11
        // coordinates.
        if (at == Position::UNDEFINED || at == Position::BENCH || at == Position::NOT_CALLED) continue;
        coordinates.push_back(at == Position::GK ? GOALKEEPER_SPOT : player->FieldCoordinate);
    }
    field->Configure(colour, coordinates);
}
