/*
 * Turns the JSON of one special offer into a SpecialOfferModel; a list of offers is refused.
 */
#pragma once

#include "core/api/BaseDeserializer.h"
#include "market/shop/SpecialOfferModel.h"

class SpecialOfferDeserializer : public BaseDeserializer<SpecialOfferModel> {
public:
    SpecialOfferDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
