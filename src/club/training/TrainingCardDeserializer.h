#pragma once

#include "club/training/TrainingCardModel.h"
#include "core/api/BaseDeserializer.h"

// Reads one card, or the cards of a JSON array. A list from an empty text or an empty array is
// none, without a warning; a card of a list that does not fit is left out with the warning
// "Error deserializing new training cards: ...".
class TrainingCardDeserializer : public BaseDeserializer<TrainingCardModel> {
public:
    TrainingCardDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
