#pragma once

#include "core/api/BaseDeserializer.h"
#include "market/scouting/ScoutingSpeedUpResultModel.h"

// Reads the answer of a speed-up; the players of its list are marked as scouted.
class ScoutingSpeedUpResultDeserializer : public BaseDeserializer<ScoutingSpeedUpResultModel> {
public:
    ScoutingSpeedUpResultDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
