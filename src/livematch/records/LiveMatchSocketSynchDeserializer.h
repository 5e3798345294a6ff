#pragma once

#include "livematch/records/LiveMatchSocketSynchModel.h"
#include "server/api/BaseDeserializer.h"

class LiveMatchSocketSynchDeserializer : public BaseDeserializer<LiveMatchSocketSynchModel> {
public:
    LiveMatchSocketSynchDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
