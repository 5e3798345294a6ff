/*
 * Maps each placement to the ad unit name used by the network.
 */
#include "market/videoads/VideoAdPlacements.h"

namespace VideoAdPlacements {

std::string GetPlacementId(Placement placement)
{
    // Without a default label, compilers can warn when a new placement has no case.
    switch (placement) {
    case Placement::MoraleConsumible:
        return MORALE_VIDEO_AD_UNIT_ID;
    case Placement::InjuryConsumible:
        return INJURY_VIDEO_AD_UNIT_ID;
    case Placement::ConditionConsumible:
        return CONDITION_VIDEO_AD_UNIT_ID;
    case Placement::SoftCoin:
        return SOFT_COIN_VIDEO_AD_UNIT_ID;
    case Placement::TrainingBoost:
        return TRAINING_BOOST_VIDEO_AD_UNIT_ID;
    // Both recovery placements share one unit, so the id alone does not tell them apart.
    case Placement::PlayerRecoveryMorale:
    case Placement::PlayerRecoveryCondition:
        return PLAYER_RECOVERY_VIDEO_AD_UNIT_ID;
    case Placement::None:
        break;
    }
    return "";
}

} // namespace VideoAdPlacements
