#pragma once

#include "platform/engine/Component.h"
#include "squad/models/PlayerModel.h"

#include <vector>

// Selects and unselects plates for the training screens, which read the selection back from the
// plate manager. Sits on the plate manager's object.
class PlateSelector : public platform::engine::Component {
public:
    void SelectAllPlayers();
    void UnselectAllPlayers();
    // Selects the plates whose players naturally play one of the zones' positions, among the
    // first eleven, the bench and reserves, or both.
    void SelectPlayersByZone(const std::vector<PlayerModel::PlayerPosition>& zonesSelected, bool selectFromEleven,
        bool selectFromBenchAndNotCalled);
};
