#pragma once

#include "club/training/TrainingResultModel.h"
#include "core/api/BaseDeserializer.h"

// A trained player or offered card that does not fit fails the whole result: a training is
// applied whole or not at all.
class TrainingResultDeserializer : public BaseDeserializer<TrainingResultModel> {
public:
    TrainingResultDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
