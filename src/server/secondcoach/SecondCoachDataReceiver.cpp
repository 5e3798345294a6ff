/*
 * Turns the raw answer of a second coach request into changes of the shared GameData and then
 * raises events about them. The request id picks the deserializer and the handler; hiring and
 * renewing share ApplyPurchase and differ only by a flag. The store is changed before the matching
 * event is raised, so listeners can read the new state from it.
 */
#include "server/secondcoach/SecondCoachDataReceiver.h"

#include "club/secondcoach/SecondCoachModel.h"
#include "club/secondcoach/SecondCoachPurchaseResultModel.h"
#include "club/secondcoach/SecondCoachesOfferModel.h"
#include "club/training/TrainingCardModel.h"
#include "core/api/DeserializerPool.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "server/api/AnswerSteps.h"
#include "server/gamedata/GameData.h"
#include "server/secondcoach/SecondCoachInteractor.h"
#include "server/social/AchievementIDs.h"

#include <algorithm>

namespace {

using Id = SecondCoachInteractor::RequestId;

} // namespace

void SecondCoachDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    const auto& pool = Core::DeserializerPool;
    if (!pool) {
        return;
    }
    switch (static_cast<Id>(requestId)) {
    case Id::RENEW_COACH:
    case Id::PURCHASE_COACH: {
        const bool hire = static_cast<Id>(requestId) == Id::PURCHASE_COACH;
        AnswerSteps::Read(pool->SecondCoachPurchaseResultDeserializer, data,
            [hire](const std::shared_ptr<SecondCoachPurchaseResultModel>& result) { ApplyPurchase(result, hire); });
        return;
    }
    case Id::ADD_TRAINING_CARD:
        AnswerSteps::Read(pool->TrainingCardDeserializer, data, [](const std::shared_ptr<TrainingCardModel>& card) {
            UpdateTrainingCardCache(card);
            AnswerSteps::Raise(EventSystems::SecondCoachTrainingChanged{});
        });
        return;
    }
}

void SecondCoachDataReceiver::ApplyPurchase(const std::shared_ptr<SecondCoachPurchaseResultModel>& result, bool hire)
{
    // An answer without a coach leaves everything as it was: nothing is charged, tracked or
    // announced.
    if (!result || !result->SecondCoachPurchased || !Core::GameData) {
        return;
    }
    GameData& store = *Core::GameData;
    // The coach is moved out of the result, so from here on only the new pointer may be used for
    // it.
    auto coach = std::make_shared<SecondCoachModel>(std::move(*result->SecondCoachPurchased));
    // The ids must be compared before the stored coach is replaced. With coach 4 stored, hiring 7
    // unlocks the achievement; renewing 4, or hiring with no coach stored, does not.
    if (store.SecondCoach && store.SecondCoach->Id != coach->Id) {
        AnswerSteps::Unlock(AchievementIDs::A_SECOND_OPINION());
    }
    store.SecondCoach = coach;
    AnswerSteps::ChargeSoft(result->PurchaseCost);
    AnswerSteps::TrackSpend(AnswerSteps::Currency::BILL, AnswerSteps::Amount(result->PurchaseCost),
        hire ? "second_coach_purchase" : "second_coach_renew");
    AnswerSteps::Raise(EventSystems::DataReceived::SecondCoachDataReceived{coach});
    AnswerSteps::Raise(EventSystems::SecondCoachTrainingChanged{});
    // A renewal without new offers keeps the stored offer. A hire without them clears it, and the
    // event then carries a null offer.
    if (hire || result->NewOffers) {
        store.SecondCoachesOffer
            = result->NewOffers ? std::make_shared<SecondCoachesOfferModel>(std::move(*result->NewOffers)) : nullptr;
        AnswerSteps::Raise(EventSystems::DataReceived::SecondCoachOfferDataReceived{store.SecondCoachesOffer});
    }
}

void SecondCoachDataReceiver::UpdateTrainingCardCache(const std::shared_ptr<TrainingCardModel>& updatedCard)
{
    // The caller raises SecondCoachTrainingChanged after this returns, even when a missing card or
    // coach made it return early.
    const auto coach = Core::GameData ? Core::GameData->SecondCoach : nullptr;
    if (!updatedCard || !coach) {
        return;
    }
    auto& cards = coach->TrainingCards;
    const auto same = std::find_if(
        cards.begin(), cards.end(), [&](const TrainingCardModel& card) { return card.Id == updatedCard->Id; });
    if (same != cards.end()) {
        *same = *updatedCard;
    } else {
        cards.push_back(*updatedCard);
    }
}
