#pragma once

#include "livematch/records/LiveMatchStateModel.h"
#include "server/api/BaseDeserializer.h"

class LiveMatchStateDeserializer : public BaseDeserializer<LiveMatchStateModel> {
public:
    LiveMatchStateDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
