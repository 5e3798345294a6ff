/*
 * Deserializes the answer of a lineup recovery as one object; its players are a member, not a
 * top-level list.
 */
#pragma once

#include "club/recovery/PlayerBoostLineupResultModel.h"
#include "core/api/BaseDeserializer.h"

class PlayerBoostLineupResultDeserializer : public BaseDeserializer<PlayerBoostLineupResultModel> {
public:
    PlayerBoostLineupResultDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
