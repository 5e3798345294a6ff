/*
 * Deserializes the single message that ends a match through the shared base class; the list form
 * is overridden only to refuse it.
 */
#pragma once

#include "core/api/BaseDeserializer.h"
#include "livematch/records/LiveMatchSocketFinishedModel.h"

class LiveMatchSocketFinishedDeserializer : public BaseDeserializer<LiveMatchSocketFinishedModel> {
public:
    LiveMatchSocketFinishedDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
