/*
 * Turns the two match answers into models, stores them in the game data and then raises the events
 * that announce them. OnDataModelUpdate picks the deserializer by request id, and its callback
 * hands the model to one of the static Apply methods. The after-match path also resets the live
 * state and moves the schedule on to the next match, so the order of its steps matters.
 */
#include "server/matches/MatchDataReceiver.h"

#include "competitions/calendar/CalendarModel.h"
#include "competitions/matches/AfterMatchUpdateModel.h"
#include "competitions/matches/MatchModel.h"
#include "competitions/season/UserLeaguesCache.h"
#include "core/api/DeserializerPool.h"
#include "core/api/IDeserializer.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/IScheduleTrigger.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "core/log/Log.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "server/gamedata/GameData.h"
#include "server/matches/MatchDetailInteractor.h"
#include "server/team/TeamDataReceiver.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/TeamModel.h"

#include <utility>

namespace {

using Id = MatchDetailInteractor::RequestId;

// The default argument lets events without data be raised by type alone. Without an event system
// the event is dropped.
template <class E>
void Raise(E event = {})
{
    if (Core::events) {
        Core::events->Trigger(std::move(event));
    }
}

std::shared_ptr<IScheduleTrigger> NextMatchTrigger()
{
    return Core::scheduleTriggerPool ? Core::scheduleTriggerPool->NextMatch : nullptr;
}

} // namespace

// An unknown id, a missing deserializer or an answer that gives no model changes nothing and
// raises no event.
void MatchDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    if (!Core::DeserializerPool) {
        return;
    }
    if (requestId == static_cast<int>(Id::GET_MATCH_DETAIL) && Core::DeserializerPool->MatchDeserializer) {
        // The callback captures nothing and calls a static method, so it does not depend on this
        // receiver still existing when it runs.
        Core::DeserializerPool->MatchDeserializer->Deserialize(data, [](IDeserializer<MatchModel>::Result result) {
            if (result.model) {
                ApplyMatchDetail(std::make_shared<MatchModel>(std::move(*result.model)));
            }
        });
    } else if (requestId == static_cast<int>(Id::AFTER_MATCH_UPDATE)
        && Core::DeserializerPool->AfterMatchUpdateDeserializer) {
        Core::DeserializerPool->AfterMatchUpdateDeserializer->Deserialize(
            data, [](IDeserializer<AfterMatchUpdateModel>::Result result) {
                if (result.model) {
                    ApplyAfterMatchUpdate(std::move(*result.model));
                }
            });
    }
}

void MatchDataReceiver::ApplyMatchDetail(std::shared_ptr<MatchModel> match)
{
    if (!match) {
        return;
    }
    // A match the calendar does not hold (another club's) replaces nothing.
    if (Core::GameData && Core::GameData->Team) {
        Core::GameData->Team->Calendar().UpdateMatch(match);
    }
    // Raised after the calendar update, so listeners find the match already in place. It goes out
    // even when the calendar was not touched, carrying the match itself.
    Raise(EventSystems::DataReceived::MatchDataReceived{std::move(match)});
}

void MatchDataReceiver::ApplyAfterMatchUpdate(AfterMatchUpdateModel update)
{
    if (!Core::GameData) {
        return;
    }
    // Taking half of it would leave the store without a club or a manager.
    if (!update.Team || !update.Manager) {
        Log::Warning("[MatchDataReceiver] The after-match answer lacks the club or the manager; both records stay "
                     "as they were.");
        return;
    }
    // Both records are replaced before any event, so no listener sees the new club beside the old
    // manager.
    Core::GameData->Team = update.Team;
    Core::GameData->Manager = update.Manager;
    TeamDataReceiver::SetPlayersOrigin(update.Team, true);
    // Cleared before the event, so that a listener reading the leagues cannot get an entry from
    // before the match.
    UserLeaguesCache::ClearAll();
    Raise<EventSystems::DataReceived::AfterMatchUpdateDataRecieved>();
    const auto trigger = NextMatchTrigger();
    if (trigger) {
        // The events of the finished match are dropped even if no next match follows.
        trigger->Unschedule();
    }
    // Whatever the window says: the match this answer follows is over.
    if (Core::GameData->LiveMatchState) {
        Core::GameData->LiveMatchState->State = LiveMatchState::NO_LIVE;
    }
    Raise<EventSystems::DataReceived::LiveMatchStateUpdated>();
    // Looked up in the new calendar. Without a next match nothing is scheduled.
    const auto next = update.Team->Calendar().GetNextMatchToBePlayed();
    if (trigger && next) {
        trigger->ScheduleEvent(next->Schedule);
    }
}
