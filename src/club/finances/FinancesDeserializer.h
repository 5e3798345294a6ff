/*
 * Deserializes the finances as a single object, with the list override turning list requests away.
 */
#pragma once

#include "club/finances/FinancesModel.h"
#include "core/api/BaseDeserializer.h"

class FinancesDeserializer : public BaseDeserializer<FinancesModel> {
public:
    FinancesDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
