#include "competitions/friendlytours/FriendlyTourRewardClaimDeserializer.h"

FriendlyTourRewardClaimDeserializer::FriendlyTourRewardClaimDeserializer()
    : BaseDeserializer("FriendlyTourReward", &FriendlyTourClaimResponseModel::Read, "FriendlyTourRewards")
{
    // The answer pays the rewards and marks the round claimed: applied whole or not at all.
    badElements = platform::json::BadElement::FAIL_ANSWER;
}
