#pragma once

#include "livematch/records/LiveMatchSocketTeamUpdateModel.h"

namespace LiveMatchCore {

// Spreads a training boost over its minutes as a shrinking bar.
class BoostsManager {
public:
    // Minutes after this one are not stored: no match runs that long, and a boost's end comes
    // from the server.
    static constexpr int LAST_STORED_MINUTE = 150;

    // From start S to end E, both inclusive, minute k gets the fill 1 - (k - S + 1) / (E - S),
    // replacing what it held; one minute (E = S) gets 0, and E below S stores nothing.
    static void StoreBoostsStauts(const LiveMatchSocketTeamUpdateModel::TrainingBoostUpdate& boostUpdate);
};

} // namespace LiveMatchCore
