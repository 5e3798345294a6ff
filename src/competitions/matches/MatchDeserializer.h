/*
 * Ties BaseDeserializer to MatchModel and overrides its list method, which this type turns down.
 */
#pragma once

#include "competitions/matches/MatchModel.h"
#include "core/api/BaseDeserializer.h"

class MatchDeserializer : public BaseDeserializer<MatchModel> {
public:
    MatchDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
