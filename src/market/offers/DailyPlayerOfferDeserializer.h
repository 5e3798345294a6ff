#pragma once

#include "core/api/BaseDeserializer.h"
#include "market/offers/DailyPlayerOfferModel.h"

// Reads one daily offer and marks its local and offered players; the opponent's mark needs the
// user's club and is set where the answer is applied.
class DailyPlayerOfferDeserializer : public BaseDeserializer<DailyPlayerOfferModel> {
public:
    DailyPlayerOfferDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
