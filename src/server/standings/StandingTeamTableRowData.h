/*
 * Carries a club to StandingTeamTableRowView, along with the club id to highlight and what a click
 * does.
 */
#pragma once

#include "ui/tables/TableRowData.h"

#include <memory>
#include <string>

class TeamModel;

// One club's line of a league table.
class StandingTeamTableRowData : public TableRowData {
public:
    static constexpr float HEIGHT = 100.0f;

    StandingTeamTableRowData(std::shared_ptr<::TeamModel> team, std::string teamIdToHighlight, bool dismissOnClick);

    // The member has the class's own name, hence the leading :: on the type.
    std::shared_ptr<::TeamModel> TeamModel;
    std::string TeamIdToHighlight;
    bool DismissOnClick = false;

    float GetHeight() const override { return HEIGHT; }
};
