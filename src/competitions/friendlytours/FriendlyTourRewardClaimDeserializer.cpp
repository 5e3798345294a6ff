#include "competitions/friendlytours/FriendlyTourRewardClaimDeserializer.h"

FriendlyTourRewardClaimDeserializer::FriendlyTourRewardClaimDeserializer()
    : BaseDeserializer("FriendlyTourReward", &FriendlyTourClaimResponseModel::Read, "FriendlyTourRewards")
{}
