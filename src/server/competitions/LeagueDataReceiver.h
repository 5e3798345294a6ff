#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>

class CompetitionModel;

// Applies the league and cup details: stamps the own club's records and caches them, and stands
// the player's club in the tutorial league's first row.
class LeagueDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    static void ApplyTutorialLeague(const std::shared_ptr<CompetitionModel>& league);
};
