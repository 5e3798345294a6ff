#pragma once

#include "competitions/friendlytours/FriendlyTourClaimResponseModel.h"
#include "server/api/BaseDeserializer.h"

class FriendlyTourRewardClaimDeserializer : public BaseDeserializer<FriendlyTourClaimResponseModel> {
public:
    FriendlyTourRewardClaimDeserializer();
};
