/*
 * Parses a hire or renewal answer as one object, under a setting that fails the whole answer on a
 * bad element, and refuses lists.
 */
#pragma once

#include "club/secondcoach/SecondCoachPurchaseResultModel.h"
#include "core/api/BaseDeserializer.h"

class SecondCoachPurchaseResultDeserializer : public BaseDeserializer<SecondCoachPurchaseResultModel> {
public:
    SecondCoachPurchaseResultDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
