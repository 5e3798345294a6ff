#pragma once

#include "market/offers/SpecialPlayerOfferModel.h"
#include "server/api/BaseDeserializer.h"

class SpecialPlayerOfferDeserializer : public BaseDeserializer<SpecialPlayerOfferModel> {
public:
    SpecialPlayerOfferDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
