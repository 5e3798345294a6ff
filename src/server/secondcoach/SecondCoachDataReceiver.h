#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>

class SecondCoachPurchaseResultModel;
class TrainingCardModel;

// Applies the second coach answers: a hire or renewal replaces the coach and charges the club, an
// added card joins the coach's cards.
class SecondCoachDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    static void ApplyPurchase(const std::shared_ptr<SecondCoachPurchaseResultModel>& result, bool hire);
    // Replaces the coach's card of the same id in its place, else appends it.
    static void UpdateTrainingCardCache(const std::shared_ptr<TrainingCardModel>& updatedCard);
};
