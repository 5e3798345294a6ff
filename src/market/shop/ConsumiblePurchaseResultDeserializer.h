#pragma once

#include "market/shop/ConsumiblePurchaseResultModel.h"
#include "server/api/BaseDeserializer.h"

class ConsumiblePurchaseResultDeserializer : public BaseDeserializer<ConsumiblePurchaseResultModel> {
public:
    ConsumiblePurchaseResultDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
