/*
 * Handles two kinds of message by request id: a line-up answer becomes a bare event, and a
 * tutorial chunk goes to the deserializer, is rewritten in place by ApplyTutorialTeam and is then
 * raised as live match data. The rewrite has to come before the event, so that listeners see the
 * user's club id and squad players instead of the scripted ones. The class holds no state: the
 * club and squad are read from Core::GameData at each chunk, and a missing service turns the step
 * that needs it into a no-op.
 */
#include "server/livematch/LiveMatchDataReceiver.h"

#include "core/api/DeserializerPool.h"
#include "core/api/IDeserializer.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/LiveMatchEvents.h"
#include "core/locator/Core.h"
#include "livematch/records/LiveMatchSocketSynchModel.h"
#include "server/gamedata/GameData.h"
#include "server/livematch/LiveMatchInteractor.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <algorithm>
#include <vector>

namespace {

using Position = PlayerModel::PlayerPosition;

// Takes the first match in squad order and skips null entries, so a predicate sees real positions
// only. The predicate is a plain function pointer, so a lambda passed here cannot capture.
std::shared_ptr<PlayerModel> FirstPlayer(
    const std::vector<std::shared_ptr<PlayerModel>>& players, bool (*matches)(Position))
{
    const auto found = std::find_if(
        players.begin(), players.end(), [&](const auto& p) { return p && matches(p->CurrentPositionInField); });
    return found != players.end() ? *found : nullptr;
}

// Picks who takes the scripted event; null means the event keeps the player id it came with.
// Core::GameData is dereferenced unchecked, so call this only after a check such as the one in
// ApplyTutorialTeam.
std::shared_ptr<PlayerModel> TutorialEventPlayer(MatchEvent type)
{
    const GameData& gameData = *Core::GameData;
    switch (type) {
    case MatchEvent::GOAL_SUCCESS:
        return gameData.GetRandomPlayerInPositions({Position::ST, Position::MC, Position::MR, Position::ML});
    case MatchEvent::YELLOW_CARD: {
        // The injured player is kept out of the draw, so the tutorial does not book the same
        // player it injures.
        std::vector<std::string> injured;
        if (const auto player = LiveMatchDataReceiver::TutorialPlayerInjured()) {
            injured.push_back(player->Id);
        }
        return gameData.GetRandomPlayerInPositions(
            {Position::DC, Position::DMC, Position::DR, Position::DL, Position::MC, Position::MR, Position::ML},
            &injured);
    }
    case MatchEvent::INJURY:
        return LiveMatchDataReceiver::TutorialPlayerInjured();
    default:
        return nullptr;
    }
}

} // namespace

void LiveMatchDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    switch (static_cast<LiveMatchInteractor::RequestId>(requestId)) {
    case LiveMatchInteractor::RequestId::CHANGE_PLAYER_POSITIONS:
        if (Core::events) {
            Core::events->Trigger(EventSystems::LiveMatch::LiveMatchPlayersUpdated{});
        }
        break;
    case LiveMatchInteractor::RequestId::REQUEST_NEXT_TUTORIAL_LIVE_MATCH_CHUNK:
        if (Core::DeserializerPool && Core::DeserializerPool->LiveMatchSocketSynchDeserializer) {
            // A chunk that does not read was warned about by the reader and is dropped.
            Core::DeserializerPool->LiveMatchSocketSynchDeserializer->Deserialize(
                data, [](IDeserializer<LiveMatchSocketSynchModel>::Result result) {
                    // Core::events is tested again because this callback may run after the switch
                    // has returned. It captures nothing, so it does not depend on the receiver.
                    if (!result.model || !Core::events) {
                        return;
                    }
                    auto chunk = std::make_shared<LiveMatchSocketSynchModel>(std::move(*result.model));
                    ApplyTutorialTeam(*chunk);
                    Core::events->Trigger(EventSystems::DataReceived::LiveMatchDataReceived{chunk});
                });
        }
        break;
    default:
        break;
    }
}

void LiveMatchDataReceiver::ApplyTutorialTeam(LiveMatchSocketSynchModel& chunk)
{
    const auto& team = Core::GameData ? Core::GameData->Team : nullptr;
    if (!team) {
        return;
    }
    for (MatchSocketMinuteStatusModel& minute : chunk.Events) {
        // Both sides are tested separately: only the involved side gets a player, while a rival
        // match changes just the club id.
        auto& event = minute.Event;
        if (event.InvolvedTeamId == TUTORIAL_HOME_TEAM) {
            event.InvolvedTeamId = team->Id;
            if (const auto player = TutorialEventPlayer(event.EventType)) {
                event.InvolvedPrimaryPlayerId = player->Id;
            }
        }
        if (event.RivalTeamId == TUTORIAL_HOME_TEAM) {
            event.RivalTeamId = team->Id;
        }
    }
}

// Searches by preference, then by squad order: with MC, DL and BENCH listed in that order the DL
// is chosen, although the MC comes first. Nothing is random, so the injury event and the yellow
// card's exclusion agree while the line-up stays the same. Null when there is no club or everyone
// is on the bench.
std::shared_ptr<PlayerModel> LiveMatchDataReceiver::TutorialPlayerInjured()
{
    const auto& team = Core::GameData ? Core::GameData->Team : nullptr;
    if (!team) {
        return nullptr;
    }
    const auto& players = team->Players;
    if (auto player = FirstPlayer(players, [](Position p) { return p == Position::DC; })) {
        return player;
    }
    if (auto player = FirstPlayer(
            players, [](Position p) { return p == Position::DL || p == Position::DR || p == Position::DMC; })) {
        return player;
    }
    return FirstPlayer(players, [](Position p) { return p != Position::BENCH; });
}
