#pragma once

#include "core/api/BaseDeserializer.h"
#include "market/scouting/ScoutingModel.h"

// Reads one scouting list; every player of it is marked as scouted.
class ScoutingDeserializer : public BaseDeserializer<ScoutingModel> {
public:
    ScoutingDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
