#pragma once

#include "market/offers/PromisesOfferModel.h"
#include "server/api/BaseDeserializer.h"

// Reads one set of promise players; every player of it is marked as coming from PROMISES.
class PromisesDeserializer : public BaseDeserializer<PromisesOfferModel> {
public:
    PromisesDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
