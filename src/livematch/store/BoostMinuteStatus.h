#pragma once

namespace LiveMatchData {

// The training boost as the bar shows it at one minute.
struct BoostMinuteStatus {
    int CurrentMinute = 0;
    // The team training boost's number (attack 0, defense 1, possession 2, condition 3).
    int BoostType = 0;
    float BoostedValue = 0;
    // The share of the boost left; below 0 the bar is empty.
    float FillAmount = 0;
};

} // namespace LiveMatchData
