/*
 * Turns the JSON of one purchase into a ConsumiblePurchaseResultModel; the list form is overridden
 * because it is refused.
 */
#pragma once

#include "core/api/BaseDeserializer.h"
#include "market/shop/ConsumiblePurchaseResultModel.h"

class ConsumiblePurchaseResultDeserializer : public BaseDeserializer<ConsumiblePurchaseResultModel> {
public:
    ConsumiblePurchaseResultDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
