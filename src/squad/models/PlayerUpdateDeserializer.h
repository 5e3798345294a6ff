#pragma once

#include "core/api/BaseDeserializer.h"
#include "squad/models/PlayerUpdateModel.h"

// An answer moves balances: a changed player that does not fit fails the whole answer, so that
// nothing of it is applied.
class PlayerUpdateDeserializer : public BaseDeserializer<PlayerUpdateModel> {
public:
    PlayerUpdateDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
