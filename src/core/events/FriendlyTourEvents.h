/*
 * Bus events of the friendly tour. Each carries its model as a shared pointer, so the handlers of
 * one trigger all see the same object.
 */
#pragma once

#include <memory>

class FriendlyTourModel;
class FriendlyTourClaimResponseModel;
class FriendlyTourRoundModel;

namespace EventSystems::FriendlyTour {

struct FriendlyTourDataReceived {
    std::shared_ptr<FriendlyTourModel> FriendlyTour;
};

struct FriendlyTourRewardClaimed {
    std::shared_ptr<FriendlyTourClaimResponseModel> rewardClaimInfo;
};

struct FriendlyTourStageFocused {
    std::shared_ptr<FriendlyTourRoundModel> roundFocused;
};

} // namespace EventSystems::FriendlyTour
