/*
 * Applies the answers to the friendly tour requests to the shared GameData and announces the
 * results. The request id selects the deserializer, and AnswerSteps::Read hands the model to the
 * matching step: a tour is stored, a created match goes to the calendar, a claim is credited.
 * Claims also pass through a record of credited rounds that the receiver keeps between answers.
 * Without a deserializer pool, answers are dropped.
 */
#include "server/friendlytours/FriendlyTourDataReceiver.h"

#include "competitions/friendlytours/FriendlyTourClaimResponseModel.h"
#include "competitions/friendlytours/FriendlyTourModel.h"
#include "competitions/matches/MatchModel.h"
#include "core/api/DeserializerPool.h"
#include "core/events/FriendlyTourEvents.h"
#include "core/log/Log.h"
#include "server/api/AnswerSteps.h"
#include "server/calendar/CalendarDataReceiver.h"
#include "server/friendlytours/FriendlyTourInteractor.h"
#include "server/gamedata/GameData.h"
#include "squad/models/TeamModel.h"

#include <map>

namespace {

using Id = FriendlyTourInteractor::RequestId;
using RoundStatus = FriendlyTourRoundStatusModel::RoundStatus;

// An item without a currency name of its own is tracked as COIN. This affects analytics only; the
// team is credited by the reward's real economy type.
AnalyticsConstants::VirtualCurrencyName RewardCurrency(EconomyItem item)
{
    const auto name = AnalyticsConstants::EconomyItemToCurrencyName(item);
    return name == AnalyticsConstants::VirtualCurrencyName::UNDEFINED ? AnalyticsConstants::VirtualCurrencyName::COIN
                                                                      : name;
}

} // namespace

void FriendlyTourDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    const auto& pool = Core::DeserializerPool;
    if (!pool) {
        return;
    }
    switch (static_cast<Id>(requestId)) {
    case Id::GET_FRIENDLY_TOUR:
        AnswerSteps::Read(pool->FriendlyTourDeserializer, data, &StoreTour);
        return;
    case Id::CREATE_MATCH:
        AnswerSteps::Read(pool->MatchDeserializer, data,
            [](const std::shared_ptr<MatchModel>& match) { CalendarDataReceiver::InsertCreatedMatch(match); });
        return;
    case Id::CLAIM_FRIENDLY_TOUR_MATCH_REWARD:
        // The lambda takes its own share of the record and does not capture the receiver.
        AnswerSteps::Read(pool->FriendlyTourRewardClaimDeserializer, data,
            [credited = credited](
                const std::shared_ptr<FriendlyTourClaimResponseModel>& claim) { ApplyClaim(claim, *credited); });
        return;
    }
}

void FriendlyTourDataReceiver::StoreTour(const std::shared_ptr<FriendlyTourModel>& tour)
{
    if (!tour || !Core::GameData) {
        return;
    }
    // Bound by reference, so a map created below lands in GameData itself. Storing a tour under an
    // Id that is already present replaces the earlier model.
    auto& tours = Core::GameData->AvailableFriendlyTours;
    if (!tours) {
        tours = std::make_shared<std::map<std::string, std::shared_ptr<FriendlyTourModel>>>();
    }
    (*tours)[tour->Id] = tour;
    AnswerSteps::Raise(EventSystems::FriendlyTour::FriendlyTourDataReceived{tour});
}

void FriendlyTourDataReceiver::ApplyClaim(
    const std::shared_ptr<FriendlyTourClaimResponseModel>& claim, CreditedClaims& credited)
{
    // An unreadable reward fails the whole answer in its reader, so nothing of it is credited.
    if (!claim || !claim->Rewards || !Core::GameData) {
        return;
    }
    // The record counts for one GameData object only. When that object has been replaced, the old
    // entries are dropped, so the same round can be credited in the new store. The first claim
    // also enters here, as the weak pointer is still empty. Being weak, it does not keep an old
    // store alive.
    if (credited.store.lock() != Core::GameData) {
        credited.rounds.clear();
        credited.store = Core::GameData;
    }
    // The second value from emplace is false when the pair is already in the set. If tour "a",
    // round "2" is answered twice, the first answer inserts the pair and goes on, and the second
    // stops here. The pair is recorded before anything is credited.
    if (!credited.rounds.emplace(claim->FriendlyTourId, claim->RoundIdClaimed).second) {
        Log::Warning("[FriendlyTourDataReceiver] The reward of round " + claim->RoundIdClaimed + " of tour "
            + claim->FriendlyTourId + " was credited already; the repeated answer changes nothing.");
        return;
    }
    const auto& tours = Core::GameData->AvailableFriendlyTours;
    // A tour or round that is not in the store only skips the status change; the rewards below are
    // still handled.
    if (tours) {
        if (const auto found = tours->find(claim->FriendlyTourId); found != tours->end() && found->second) {
            for (FriendlyTourRoundModel& round : found->second->rounds) {
                if (round.Id == claim->RoundIdClaimed) {
                    // A round may come without a status, so an empty one is created to hold
                    // CLAIMED.
                    if (!round.RoundStatus) {
                        round.RoundStatus.emplace();
                    }
                    round.RoundStatus->Status = RoundStatus::CLAIMED;
                }
            }
        }
    }
    const auto team = AnswerSteps::Team();
    for (const FriendlyTourRewardModel& reward : *claim->Rewards) {
        if (team) {
            team->AddEconomy(reward.EconomyType, reward.Quantity);
        }
        AnswerSteps::TrackEarn(
            RewardCurrency(reward.EconomyType), reward.Quantity, AnalyticsConstants::SaleType::MATCH);
    }
    // Raised last, so listeners find the round's status and the team's balances already updated.
    AnswerSteps::Raise(EventSystems::FriendlyTour::FriendlyTourRewardClaimed{claim});
}
