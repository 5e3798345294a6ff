#pragma once

#include "server/squadtables/PlayerTeamTableRowView.h"

// One player of the selector popup, drawn as a compact team row; tapping the row chooses that
// player.
class PlayerSelectorTableRowView : public PlayerTeamTableRowView {
public:
    void SelectPlayer();

protected:
    void OnRowTapped() override { SelectPlayer(); }
};
