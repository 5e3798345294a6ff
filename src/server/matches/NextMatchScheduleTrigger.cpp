/*
 * Follows a match through its live window with two timed events, one just after the start and one
 * after the end. ScheduleEvent hands both to the notifications manager; when they come back
 * through the event system, the handlers switch the live state and announce it. The second also
 * requests the after-match records, and MatchDataReceiver schedules the next match when it applies
 * them.
 */
#include "server/matches/NextMatchScheduleTrigger.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/TutorialProgress.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "server/gamedata/GameData.h"
#include "server/matches/MatchDetailInteractor.h"
#include "server/notifications/NotificationsManager.h"
#include "ui/tutorial/TutorialManager.h"

#include <chrono>

using namespace EventSystems::Scheduled;

namespace {

template <class E>
void Raise()
{
    if (Core::events) {
        Core::events->Trigger(E{});
    }
}

void SetLiveState(LiveMatchState state)
{
    if (Core::GameData && Core::GameData->LiveMatchState) {
        Core::GameData->LiveMatchState->State = state;
    }
}

bool HasLiveState()
{
    return Core::GameData && Core::GameData->LiveMatchState;
}

} // namespace

NextMatchScheduleTrigger::NextMatchScheduleTrigger()
{
    if (Core::events) {
        subscriptions.Add(
            Core::events->Subscribe(EventSystems::Callback<&NextMatchScheduleTrigger::OnNextMatchTimeArrives>(this)));
        subscriptions.Add(
            Core::events->Subscribe(EventSystems::Callback<&NextMatchScheduleTrigger::OnLiveMatchTimeExpired>(this)));
    }
}

// Defined where MatchDetailInteractor is a complete type, which the unique_ptr needs to delete it.
NextMatchScheduleTrigger::~NextMatchScheduleTrigger() = default;

void NextMatchScheduleTrigger::ScheduleEvent(DateTime at)
{
    // The former pair goes first, so the events of one match at most are pending.
    Unschedule();
    ScheduleEvent(std::make_shared<NextMatchTimeArrives>(), at + std::chrono::seconds{2});
    const int minutesToFinish = Core::configuration ? Core::configuration->GetLiveMinutesToFinish() : 2;
    // The extra minute puts the expiry after the live window. Without a configuration the window
    // is 2 minutes, so a match at 20:00:00 gives events at 20:00:02 and 20:03:00.
    ScheduleEvent(std::make_shared<LiveMatchTimeExpired>(), at + std::chrono::minutes{minutesToFinish + 1});
}

void NextMatchScheduleTrigger::ScheduleEvent(std::shared_ptr<ScheduledEvent> specificEvent, DateTime at)
{
    // Only the two kinds that Unschedule can withdraw are passed on. Any other event, or a null
    // one, is ignored.
    const bool own = dynamic_cast<NextMatchTimeArrives*>(specificEvent.get()) != nullptr
        || dynamic_cast<LiveMatchTimeExpired*>(specificEvent.get()) != nullptr;
    if (own && Core::notifications) {
        Core::notifications->ScheduleEvent(at, EXPIRATION_MINUTES, std::move(specificEvent));
    }
}

void NextMatchScheduleTrigger::Unschedule()
{
    if (Core::notifications) {
        Core::notifications->UnscheduleEvent(NextMatchTimeArrives{});
        Core::notifications->UnscheduleEvent(LiveMatchTimeExpired{});
    }
}

bool NextMatchScheduleTrigger::IsTutorialFinished()
{
    // Without a tutorial manager the stored progress decides.
    return Core::tutorialManager ? TutorialManager::IsTutorialFinished() : !TutorialProgress::IsStoredTutorialPending();
}

void NextMatchScheduleTrigger::OnNextMatchTimeArrives(const NextMatchTimeArrives&)
{
    // While the tutorial is unfinished the event is dropped, not postponed.
    if (!IsTutorialFinished()) {
        return;
    }
    SetLiveState(LiveMatchState::LIVE);
    Raise<EventSystems::DataReceived::LiveMatchStateUpdated>();
}

void NextMatchScheduleTrigger::OnLiveMatchTimeExpired(const LiveMatchTimeExpired&)
{
    if (!IsTutorialFinished()) {
        return;
    }
    // Without a live state record there is nothing to announce, but the after-match records are
    // still requested below.
    if (HasLiveState()) {
        SetLiveState(LiveMatchState::NO_LIVE);
        Raise<EventSystems::DataReceived::LiveMatchStateUpdated>();
        Raise<EventSystems::DataReceived::CalendarDataReceived>();
    }
    // Made for each request: an interactor builds its addresses when it is made, and the trigger
    // is made with the start-up, before the remote configuration names the server. Not
    // interacting: the answer reaches the receiver, and this trigger hears nothing of it.
    matchDetailInteractor = std::make_unique<MatchDetailInteractor>();
    matchDetailInteractor->FetchAfterMatchUpdate(nullptr);
}
