#pragma once

#include "competitions/competitions/CompetitionModel.h"
#include "core/api/BaseDeserializer.h"

#include <unordered_set>

// Reads one competition and marks its best players as the own club's or another's. The own squad
// is looked up on the main thread when the read starts; the worker sees only that snapshot.
class LeagueDeserializer : public BaseDeserializer<CompetitionModel> {
public:
    LeagueDeserializer();

    void Deserialize(std::string json, std::function<void(Result)> then) override;
    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;

    // CURRENT_CLUB for a player whose Uid is in ownUids, OTHER_CLUB for every other.
    static void SetPlayersServerOrigin(
        std::vector<std::shared_ptr<PlayerModel>>& playerList, const std::unordered_set<std::string>& ownUids);
};
