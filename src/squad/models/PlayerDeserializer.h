#pragma once

#include "core/api/BaseDeserializer.h"
#include "squad/models/PlayerModel.h"

// Reads one player or a squad. A squad text that is empty warns "Error deserializing team
// players: array is null or empty"; an empty array yields no list, silently; a player of the
// list that does not fit is left out with the warning "Error deserializing player: ...".
class PlayerDeserializer : public BaseDeserializer<PlayerModel> {
public:
    PlayerDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
