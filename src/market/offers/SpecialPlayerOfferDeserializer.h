/*
 * Deserializes a single special player offer; the list form is overridden because such offers do
 * not come as arrays.
 */
#pragma once

#include "core/api/BaseDeserializer.h"
#include "market/offers/SpecialPlayerOfferModel.h"

class SpecialPlayerOfferDeserializer : public BaseDeserializer<SpecialPlayerOfferModel> {
public:
    SpecialPlayerOfferDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
