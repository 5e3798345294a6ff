/*
 * Deserializes one chunk of the live stream through the shared base class; the list form is
 * overridden only to refuse it.
 */
#pragma once

#include "core/api/BaseDeserializer.h"
#include "livematch/records/LiveMatchSocketSynchModel.h"

class LiveMatchSocketSynchDeserializer : public BaseDeserializer<LiveMatchSocketSynchModel> {
public:
    LiveMatchSocketSynchDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
