#pragma once

#include "competitions/competitions/CompetitionModel.h"
#include "competitions/friendlytours/FriendlyTourRoundModel.h"

#include <vector>

// A competition of rounds against bot clubs, laid out as stages on a map.
class FriendlyTourModel : public CompetitionModel {
public:
    std::vector<FriendlyTourRoundModel> rounds;

    // The playable or claimable round of the lowest Order; on equal Order the earlier one. None
    // gives null.
    const FriendlyTourRoundModel* GetFirstRoundToFocus() const;

    static void Read(platform::json::Reader& in, FriendlyTourModel& model);
};
