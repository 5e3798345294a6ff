#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>

class TeamModel;

// Applies the club answers of TeamInteractor on the main thread, then announces them.
class TeamDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    // Players of the user's club are CURRENT_CLUB, those of any other club OTHER_CLUB.
    static void SetPlayersOrigin(const std::shared_ptr<TeamModel>& team, bool setAsCurrentTeam);
};
