#pragma once

#include "livematch/records/LiveMatchSocketFinishedModel.h"
#include "server/api/BaseDeserializer.h"

class LiveMatchSocketFinishedDeserializer : public BaseDeserializer<LiveMatchSocketFinishedModel> {
public:
    LiveMatchSocketFinishedDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
