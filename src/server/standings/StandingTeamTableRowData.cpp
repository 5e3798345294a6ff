/*
 * Stores a club's line and sets the row type; a null club is accepted here and skipped by the
 * view.
 */
#include "server/standings/StandingTeamTableRowData.h"

#include <utility>

StandingTeamTableRowData::StandingTeamTableRowData(
    std::shared_ptr<::TeamModel> team, std::string teamIdToHighlight, bool dismissOnClick)
    : TeamModel(std::move(team)), TeamIdToHighlight(std::move(teamIdToHighlight)), DismissOnClick(dismissOnClick)
{
    rowType = TableRowType::StandingTeamTableRowData;
}
