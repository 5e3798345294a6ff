#pragma once

#include "livematch/records/LiveMatchSocketErrorModel.h"
#include "server/api/BaseDeserializer.h"

class LiveMatchSocketErrorDeserializer : public BaseDeserializer<LiveMatchSocketErrorModel> {
public:
    LiveMatchSocketErrorDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
