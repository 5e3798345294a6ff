/*
 * Sends the friendly tour requests, one method for each. A method stores its caller, fills the
 * placeholders of a URL prepared in the constructor and calls Get with its RequestId.
 * FriendlyTourDataReceiver switches on the same id to choose how to read the answer, so the two
 * must stay in step.
 */
#include "server/friendlytours/FriendlyTourInteractor.h"

#include "competitions/friendlytours/FriendlyTourRoundModel.h"
#include "core/api/ApiConsts.h"
#include "core/locator/Core.h"
#include "server/api/DataReceiverPool.h"

#include <utility>

FriendlyTourInteractor::FriendlyTourInteractor()
    : ApiInteractor("FriendlyTourInteractor", &DataReceiverPool::FriendlyTourDataReceiver),
      GET_FRIENDLY_TOUR(Url("req=enroll_friendly_tour&id={0}")),
      CREATE_MATCH(Url("req=play_friendly_tour_match&round_id={0}")),
      CLAIM_FRIENDLY_TOUR_MATCH_REWARD(Url("req=claim_friendly_tour_match_reward&friendly_tour={0}&round_id={1}"))
{}

void FriendlyTourInteractor::GetFriendlyTour(const std::string& tourId, Caller caller)
{
    callback = std::move(caller);
    Get(static_cast<int>(RequestId::GET_FRIENDLY_TOUR), ApiConsts::FillUrl(GET_FRIENDLY_TOUR, {tourId}));
}

void FriendlyTourInteractor::CreateMatchToPlayRound(const std::string& roundId, Caller caller)
{
    callback = std::move(caller);
    Get(static_cast<int>(RequestId::CREATE_MATCH), ApiConsts::FillUrl(CREATE_MATCH, {roundId}));
}

void FriendlyTourInteractor::ClaimFriendlyTourRoundReward(
    const std::string& tourId, const FriendlyTourRoundModel& friendlyTourRound, Caller caller)
{
    callback = std::move(caller);
    // Arguments fill the placeholders by position, so their order matters: tour "7" and round "3"
    // give friendly_tour=7&round_id=3.
    Get(static_cast<int>(RequestId::CLAIM_FRIENDLY_TOUR_MATCH_REWARD),
        ApiConsts::FillUrl(CLAIM_FRIENDLY_TOUR_MATCH_REWARD, {tourId, friendlyTourRound.Id}));
}
