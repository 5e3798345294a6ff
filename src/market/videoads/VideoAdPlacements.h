#pragma once

#include <string>

// Where a rewarded video is offered.
namespace VideoAdPlacements {

enum class Placement : int {
    None = 0,
    MoraleConsumible = 1,
    InjuryConsumible = 2,
    ConditionConsumible = 3,
    SoftCoin = 4,
    TrainingBoost = 5,
    PlayerRecoveryMorale = 6,
    PlayerRecoveryCondition = 7,
};

inline constexpr const char* MORALE_VIDEO_AD_UNIT_ID = "MORALE_VIDEO_AD";
inline constexpr const char* INJURY_VIDEO_AD_UNIT_ID = "INJURY_VIDEO_AD";
inline constexpr const char* CONDITION_VIDEO_AD_UNIT_ID = "CONDITION_VIDEO_AD";
inline constexpr const char* SOFT_COIN_VIDEO_AD_UNIT_ID = "SOFT_COIN_VIDEO_AD";
inline constexpr const char* TRAINING_BOOST_VIDEO_AD_UNIT_ID = "TRAINING_BOOST_VIDEO_AD";
inline constexpr const char* PLAYER_RECOVERY_VIDEO_AD_UNIT_ID = "PLAYER_RECOVERY_VIDEO_AD";

// The placement's name at the ad network; empty for None and unknown values.
std::string GetPlacementId(Placement placement);

} // namespace VideoAdPlacements
