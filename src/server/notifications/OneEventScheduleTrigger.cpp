#include "server/notifications/OneEventScheduleTrigger.h"

#include "core/events/ScheduledEvents.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "server/notifications/NotificationsManager.h"

#include <typeinfo>

OneEventScheduleTrigger::OneEventScheduleTrigger(std::string name, MakeEvent makeEvent)
    : triggerName(std::move(name)), makeEvent(makeEvent), dates(triggerName)
{}

void OneEventScheduleTrigger::ScheduleEvent(DateTime at)
{
    NotificationsManager* notifications = Core::notifications.Get();
    if (notifications && dates.Accept(at)) {
        notifications->ScheduleEvent(at, EXPIRATION_MINUTES, makeEvent());
    }
}

void OneEventScheduleTrigger::ScheduleEvent(std::shared_ptr<ScheduledEvent> specificEvent, DateTime at)
{
    const auto own = makeEvent();
    if (!specificEvent || typeid(*specificEvent) != typeid(*own)) {
        Log::Warning("[" + triggerName + "] Scheduling an event not belonging to this trigger.");
        return;
    }
    ScheduleEvent(at);
}

void OneEventScheduleTrigger::Unschedule()
{
    if (NotificationsManager* notifications = Core::notifications.Get()) {
        notifications->UnscheduleEvent(*makeEvent());
    }
}
