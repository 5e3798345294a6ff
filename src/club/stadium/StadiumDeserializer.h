/*
 * Plugs the stadium model into the common deserializer base, with a list override that refuses.
 */
#pragma once

#include "club/stadium/StadiumModel.h"
#include "core/api/BaseDeserializer.h"

class StadiumDeserializer : public BaseDeserializer<StadiumModel> {
public:
    StadiumDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
