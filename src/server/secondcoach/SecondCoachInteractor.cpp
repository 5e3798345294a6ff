/*
 * Each request keeps its caller in the inherited callback, puts an id into its URL template and
 * goes out as a GET. The RequestId sent along lets the receiver named in the constructor tell the
 * answers apart.
 */
#include "server/secondcoach/SecondCoachInteractor.h"

#include "club/secondcoach/SecondCoachModel.h"
#include "club/training/TrainingCardModel.h"
#include "core/api/ApiConsts.h"
#include "core/locator/Core.h"
#include "server/api/DataReceiverPool.h"

#include <utility>

SecondCoachInteractor::SecondCoachInteractor()
    : ApiInteractor("SecondCoachInteractor", &DataReceiverPool::SecondCoachDataReceiver),
      RENEW_COACH(Url("req=second_coach_renew&id={0}")),
      PURCHASE_COACH(Url("req=second_coach_purchase&id={0}")),
      ADD_TRAINING_CARD(Url("req=second_coach_add_training_card&id={0}"))
{}

void SecondCoachInteractor::PurchaseCoach(int coachId, Caller caller)
{
    // Stored before sending, so that it is in place when the answer comes. There is one slot: a
    // later request replaces the caller of an earlier one.
    callback = std::move(caller);
    Send(RequestId::PURCHASE_COACH, PURCHASE_COACH, std::to_string(coachId));
}

void SecondCoachInteractor::RenewCoach(const SecondCoachModel& secondCoach, Caller caller)
{
    callback = std::move(caller);
    Send(RequestId::RENEW_COACH, RENEW_COACH, std::to_string(secondCoach.Id));
}

void SecondCoachInteractor::AddTrainingCard(const TrainingCardModel& cardToAdd, Caller caller)
{
    callback = std::move(caller);
    // Card ids are already text, so unlike coach ids they need no conversion.
    Send(RequestId::ADD_TRAINING_CARD, ADD_TRAINING_CARD, cardToAdd.Id);
}

void SecondCoachInteractor::Send(RequestId id, const std::string& urlTemplate, const std::string& value)
{
    Get(static_cast<int>(id), ApiConsts::FillUrl(urlTemplate, {value}));
}
