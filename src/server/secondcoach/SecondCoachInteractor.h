#pragma once

#include "server/api/ApiInteractor.h"

#include <string>

class SecondCoachModel;
class TrainingCardModel;

// The second coach requests: hire from the offer, renew the contract, add the card picked at a
// level-up; SecondCoachDataReceiver applies the answers. The screens check the balance first.
class SecondCoachInteractor : public ApiInteractor {
public:
    enum class RequestId : int { RENEW_COACH = 0, PURCHASE_COACH = 1, ADD_TRAINING_CARD = 2 };

    SecondCoachInteractor();

    void PurchaseCoach(int coachId, Caller caller);
    void RenewCoach(const SecondCoachModel& secondCoach, Caller caller);
    void AddTrainingCard(const TrainingCardModel& cardToAdd, Caller caller);

    const std::string RENEW_COACH;
    const std::string PURCHASE_COACH;
    const std::string ADD_TRAINING_CARD;

private:
    void Send(RequestId id, const std::string& urlTemplate, const std::string& value);
};
