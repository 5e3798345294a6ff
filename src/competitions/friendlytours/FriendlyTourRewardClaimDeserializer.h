/*
 * Parses the answer to a tour reward claim through the inherited base, all-or-nothing.
 */
#pragma once

#include "competitions/friendlytours/FriendlyTourClaimResponseModel.h"
#include "core/api/BaseDeserializer.h"

class FriendlyTourRewardClaimDeserializer : public BaseDeserializer<FriendlyTourClaimResponseModel> {
public:
    FriendlyTourRewardClaimDeserializer();
};
