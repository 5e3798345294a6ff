#pragma once

#include "livematch/records/LiveMatchSocketTeamUpdateModel.h"

namespace LiveMatchData {

// One set of the six tactic values, with the minute it last changed.
class LiveTactics : public LiveMatchSocketTeamUpdateModel::Tactics {
public:
    // Starts from the user's club tactics.
    LiveTactics();

    // Minute 0 and the user's club tactics; the values stay as they are without a club.
    void ResetData();
    void CopyDataFrom(const LiveTactics& newTactics);

    int lastMinuteUpdated = 0;
};

} // namespace LiveMatchData
