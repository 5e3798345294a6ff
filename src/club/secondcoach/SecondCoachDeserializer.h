/*
 * Deserializes the second coach as a single object and overrides the list entry to refuse.
 */
#pragma once

#include "club/secondcoach/SecondCoachModel.h"
#include "core/api/BaseDeserializer.h"

class SecondCoachDeserializer : public BaseDeserializer<SecondCoachModel> {
public:
    SecondCoachDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
