#pragma once

#include "server/api/ApiInteractor.h"

#include <string>

class FriendlyTourRoundModel;

// The tour requests: enrol and fetch a tour, create the match of a round, claim a round's
// reward; FriendlyTourDataReceiver applies the answers.
class FriendlyTourInteractor : public ApiInteractor {
public:
    enum class RequestId : int { GET_FRIENDLY_TOUR = 0, CREATE_MATCH = 1, CLAIM_FRIENDLY_TOUR_MATCH_REWARD = 2 };

    FriendlyTourInteractor();

    void GetFriendlyTour(const std::string& tourId, Caller caller);
    void CreateMatchToPlayRound(const std::string& roundId, Caller caller);
    void ClaimFriendlyTourRoundReward(
        const std::string& tourId, const FriendlyTourRoundModel& friendlyTourRound, Caller caller);

    const std::string GET_FRIENDLY_TOUR;
    const std::string CREATE_MATCH;
    const std::string CLAIM_FRIENDLY_TOUR_MATCH_REWARD;
};
