/*
 * Deserializes the recovery prices as one object holding three lists, so a top-level list is
 * refused.
 */
#pragma once

#include "club/recovery/PlayerRecoveryModel.h"
#include "core/api/BaseDeserializer.h"

class PlayerRecoveryDeserializer : public BaseDeserializer<PlayerRecoveryModel> {
public:
    PlayerRecoveryDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
