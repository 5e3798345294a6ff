#pragma once

#include "market/shop/SpecialOfferModel.h"
#include "server/api/BaseDeserializer.h"

class SpecialOfferDeserializer : public BaseDeserializer<SpecialOfferModel> {
public:
    SpecialOfferDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
