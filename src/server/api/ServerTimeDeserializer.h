#pragma once

#include "server/api/BaseDeserializer.h"
#include "server/api/ServerTimeModel.h"

class ServerTimeDeserializer : public BaseDeserializer<ServerTimeModel> {
public:
    ServerTimeDeserializer();

    // The server time never comes as a list.
    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
