#include "server/promises/PromisesScheduleTrigger.h"

#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "server/notifications/NotificationsManager.h"
#include "server/promises/PromisePlayersInteractor.h"

using EventSystems::Scheduled::NextPromisesTimeFinished;

PromisesScheduleTrigger::PromisesScheduleTrigger()
{
    if (Core::events) {
        timeFinished = Core::events->Subscribe(
            EventSystems::Callback<&PromisesScheduleTrigger::OnNextPromisesTimeFinished>(this));
    }
}

PromisesScheduleTrigger::~PromisesScheduleTrigger() = default;

void PromisesScheduleTrigger::ScheduleEvent(DateTime at)
{
    NotificationsManager* notifications = Core::notifications.Get();
    if (notifications && dates.Accept(at)) {
        notifications->ScheduleEvent<NextPromisesTimeFinished>(at, EXPIRATION_MINUTES);
    }
}

void PromisesScheduleTrigger::ScheduleEvent(
    std::shared_ptr<EventSystems::Scheduled::ScheduledEvent> specificEvent, DateTime at)
{
    if (!dynamic_cast<const NextPromisesTimeFinished*>(specificEvent.get())) {
        Log::Warning("[PromisesScheduleTrigger] Scheduling an event not belonging to this trigger.");
        return;
    }
    ScheduleEvent(at);
}

void PromisesScheduleTrigger::Unschedule()
{
    if (NotificationsManager* notifications = Core::notifications.Get()) {
        notifications->UnscheduleEvent(NextPromisesTimeFinished{});
    }
}

void PromisesScheduleTrigger::OnNextPromisesTimeFinished(const NextPromisesTimeFinished&)
{
    Log::DebugInfo("Promises event request");
    dates.Fired();
    if (!promiseInteractor) {
        promiseInteractor = std::make_unique<PromisePlayersInteractor>();
    }
    promiseInteractor->RequestPromisesOffer(CallbackRef<IInteractorCallback>(this, life));
}
