/*
 * Deserializes a single match error through the shared base class; the list form is overridden
 * only to refuse it.
 */
#pragma once

#include "core/api/BaseDeserializer.h"
#include "livematch/records/LiveMatchSocketErrorModel.h"

class LiveMatchSocketErrorDeserializer : public BaseDeserializer<LiveMatchSocketErrorModel> {
public:
    LiveMatchSocketErrorDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
