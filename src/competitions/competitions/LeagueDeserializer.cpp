/*
 * Parses a competition and then labels the players of its four best-player lists by club.
 * Deserialize collects the own squad's Uids first, passes them with the text into the work given
 * to Run, and the labelling happens there before the result goes to the callback.
 */
#include "competitions/competitions/LeagueDeserializer.h"

#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

namespace {

// Copies the Uids out, so the result no longer depends on the team. Without game data or a team
// the set is empty, and every listed player is then marked OTHER_CLUB.
std::unordered_set<std::string> OwnSquadUids()
{
    std::unordered_set<std::string> uids;
    if (Core::GameDataView() && Core::GameDataView()->GetTeam()) {
        for (const auto& player : Core::GameDataView()->GetTeam()->Players) {
            if (player) {
                uids.insert(player->Uid);
            }
        }
    }
    return uids;
}

} // namespace

LeagueDeserializer::LeagueDeserializer() : BaseDeserializer("LeagueModel", &CompetitionModel::Read)
{}

void LeagueDeserializer::Deserialize(std::string json, std::function<void(Result)> then)
{
    // The work captures everything by value and not this object, so it touches neither the
    // deserializer nor the live squad while it runs.
    Run(
        Label(),
        [label = Label(), read = Read(), ownUids = OwnSquadUids(), json = std::move(json)] {
            Result result = platform::json::Parse<CompetitionModel>(json, label, read);
            // A failed parse has no lists to mark and is passed on unchanged.
            if (result.model) {
                SetPlayersServerOrigin(result.model->BestAssistants, ownUids);
                SetPlayersServerOrigin(result.model->BestGoalkeepers, ownUids);
                SetPlayersServerOrigin(result.model->BestRatedPlayers, ownUids);
                SetPlayersServerOrigin(result.model->BestScorers, ownUids);
            }
            return result;
        },
        std::move(then));
}

void LeagueDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}

void LeagueDeserializer::SetPlayersServerOrigin(
    std::vector<std::shared_ptr<PlayerModel>>& playerList, const std::unordered_set<std::string>& ownUids)
{
    for (const auto& player : playerList) {
        if (player) {
            player->ServerOrigin
                = ownUids.contains(player->Uid) ? PlayerModel::Origin::CURRENT_CLUB : PlayerModel::Origin::OTHER_CLUB;
        }
    }
}
