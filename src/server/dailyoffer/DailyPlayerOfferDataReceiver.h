#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>

class DailyPlayerOfferModel;

// Applies a daily offer: an offer with its removal date schedules its expiry and the next offer,
// keeps its offered player and the date; every answer is announced, readable or not.
class DailyPlayerOfferDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    static void ApplyOffer(std::shared_ptr<DailyPlayerOfferModel> offer);
};
