/*
 * Turns the JSON of a club answer into a TeamModel and treats it according to its request id.
 * OnDataModelUpdate checks the id and deserializes; Apply then stores the club where the id calls
 * for it, marks the origin of its players and raises the matching event. A parse error ends the
 * path without an event, whereas an answer that yields no model goes on to Apply as a null team.
 */
#include "server/team/TeamDataReceiver.h"

#include "core/api/DeserializerPool.h"
#include "core/api/IDeserializer.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "server/gamedata/GameData.h"
#include "server/team/TeamInteractor.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

namespace {

using Id = TeamInteractor::RequestId;

// Without an event system the event is dropped, but the data has been applied all the same.
template <class E>
void Raise(E event)
{
    if (Core::events) {
        Core::events->Trigger(std::move(event));
    }
}

void Apply(Id id, std::shared_ptr<TeamModel> team)
{
    switch (id) {
    case Id::UPDATE_TEAM:
        // The user's club stays in place when the answer holds none: an answer with no club's id
        // (a bare acknowledgement) would otherwise replace it with an empty one.
        if (!team || team->Id.empty() || !Core::GameData) {
            Log::Warning("[TeamDataReceiver] The club update answer holds no club; the club stays as it was.");
            return;
        }
        // The club is stored before the event is raised, so a listener that reads GameData already
        // finds the new one.
        Core::GameData->Team = team;
        TeamDataReceiver::SetPlayersOrigin(team, true);
        Raise(EventSystems::DataReceived::UserTeamDataUpdated{Core::GameData->Team});
        return;
    case Id::GET_TEAM_BY_ID:
        // This club is not stored in GameData; the event is its only carrier, and it may be null.
        TeamDataReceiver::SetPlayersOrigin(team, false);
        Raise(EventSystems::DataReceived::TeamFetchedFromOtherPlayer{team});
        return;
    case Id::CACHE_NEXT_OPPONENT_TEAM:
        if (Core::GameData) {
            // A null team empties the cache. The event below carries no club, so its listeners
            // have to look here.
            Core::GameData->nextOpponentTeam = team;
        }
        TeamDataReceiver::SetPlayersOrigin(team, false);
        Raise(EventSystems::DataReceived::NextOpponentTeamCached{});
        return;
    }
}

} // namespace

void TeamDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    // The range is checked before the cast: ids 0 to 2 pass, while -1 or 3 is dropped without an
    // event.
    if (requestId < static_cast<int>(Id::UPDATE_TEAM) || requestId > static_cast<int>(Id::CACHE_NEXT_OPPONENT_TEAM)
        || !Core::DeserializerPool || !Core::DeserializerPool->TeamDeserializer) {
        return;
    }
    const Id id = static_cast<Id>(requestId);
    Core::DeserializerPool->TeamDeserializer->Deserialize(data, [id](IDeserializer<TeamModel>::Result result) {
        if (result.status == platform::json::ParseStatus::PARSE_ERROR) {
            return;
        }
        Apply(id, result.model ? std::make_shared<TeamModel>(std::move(*result.model)) : nullptr);
    });
}

void TeamDataReceiver::SetPlayersOrigin(const std::shared_ptr<TeamModel>& team, bool setAsCurrentTeam)
{
    if (!team) {
        return;
    }
    const auto& own = Core::GameData ? Core::GameData->Team : nullptr;
    // The id decides even when the flag is false: if the user's club has id 7 and club 7 is
    // fetched as another club, its players are still marked CURRENT_CLUB.
    const bool current = setAsCurrentTeam || (own && own->Id == team->Id);
    for (const auto& player : team->Players) {
        if (player) {
            player->ServerOrigin = current ? PlayerModel::Origin::CURRENT_CLUB : PlayerModel::Origin::OTHER_CLUB;
        }
    }
}
