/*
 * Turns one boost update into per-minute bar entries in Data::boostsStatusPerMinute, clamped to
 * the stored range.
 */
#include "livematch/store/BoostsManager.h"

#include "livematch/store/Data.h"

#include <algorithm>

namespace LiveMatchCore {

void BoostsManager::StoreBoostsStauts(const LiveMatchSocketTeamUpdateModel::TrainingBoostUpdate& boostUpdate)
{
    // The wider type keeps end - start from overflowing on extreme values.
    const long long start = boostUpdate.BoostStartingMinute;
    const long long end = boostUpdate.BoostEndingMinute;
    if (end < start) {
        return;
    }
    const double span = static_cast<double>(end - start);
    const long long first = std::max(start, 0LL);
    const long long last = std::min(end, static_cast<long long>(LAST_STORED_MINUTE));
    for (long long k = first; k <= last; ++k) {
        // From 10 to 20, minute 10 gets 0.9, minute 19 gets 0 and minute 20 gets -0.1.
        const double fill = span > 0 ? 1.0 - static_cast<double>(k - start + 1) / span : 0.0;
        const int minute = static_cast<int>(k);
        Data::boostsStatusPerMinute.insert_or_assign(minute,
            LiveMatchData::BoostMinuteStatus{
                minute, boostUpdate.BoostType, boostUpdate.BoostedValue, static_cast<float>(fill)});
    }
}

} // namespace LiveMatchCore
