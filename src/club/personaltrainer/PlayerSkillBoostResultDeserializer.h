/*
 * Deserializes the answer to one raise, which is a single object, so the list override refuses.
 */
#pragma once

#include "club/personaltrainer/PlayerSkillBoostResult.h"
#include "core/api/BaseDeserializer.h"

class PlayerSkillBoostResultDeserializer : public BaseDeserializer<PlayerSkillBoostResult> {
public:
    PlayerSkillBoostResultDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
