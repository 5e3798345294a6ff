/*
 * Parses a single coaches offer with the base class's machinery and overrides the list entry point
 * to refuse.
 */
#pragma once

#include "club/secondcoach/SecondCoachesOfferModel.h"
#include "core/api/BaseDeserializer.h"

class SecondCoachesOfferDeserializer : public BaseDeserializer<SecondCoachesOfferModel> {
public:
    SecondCoachesOfferDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
