/*
 * Deserializes the answer of one player's recovery; the list override is there to refuse lists.
 */
#pragma once

#include "club/recovery/PlayerRecoveryResultModel.h"
#include "core/api/BaseDeserializer.h"

class PlayerRecoveryResultDeserializer : public BaseDeserializer<PlayerRecoveryResultModel> {
public:
    PlayerRecoveryResultDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
