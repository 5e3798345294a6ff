#pragma once

#include "core/api/BaseDeserializer.h"
#include "core/time/ServerTimeModel.h"

class ServerTimeDeserializer : public BaseDeserializer<ServerTimeModel> {
public:
    ServerTimeDeserializer();

    // The server time never comes as a list.
    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
