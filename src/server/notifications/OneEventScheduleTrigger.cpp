/*
 * Passes dates for a single event type to NotificationsManager once the date check accepts them.
 * makeEvent supplies a new event for each call, which is enough for unscheduling too, since
 * entries are matched by type and callback and not by object.
 */
#include "server/notifications/OneEventScheduleTrigger.h"

#include "core/events/ScheduledEvents.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "server/notifications/NotificationsManager.h"

#include <typeinfo>

namespace {

// Apart from the test, so that the look-up of the object behind a pointer is not read as an
// expression inside typeid.
bool SameType(const EventSystems::Scheduled::ScheduledEvent& a, const EventSystems::Scheduled::ScheduledEvent& b)
{
    return typeid(a) == typeid(b);
}

} // namespace

// dates takes its name from the member triggerName, as the parameter has been moved from;
// triggerName must therefore stay declared before dates.
OneEventScheduleTrigger::OneEventScheduleTrigger(std::string name, MakeEvent makeEvent)
    : triggerName(std::move(name)), makeEvent(makeEvent), dates(triggerName)
{}

void OneEventScheduleTrigger::ScheduleEvent(DateTime at)
{
    NotificationsManager* notifications = Core::notifications.Get();
    // The manager is tested first because Accept records the date, which should not happen when
    // nothing can be scheduled.
    if (notifications && dates.Accept(at)) {
        notifications->ScheduleEvent(at, EXPIRATION_MINUTES, makeEvent());
    }
}

void OneEventScheduleTrigger::ScheduleEvent(std::shared_ptr<ScheduledEvent> specificEvent, DateTime at)
{
    const auto own = makeEvent();
    // The caller's event serves only for this type test; the entry gets a fresh one from
    // makeEvent.
    if (!specificEvent || !own || !SameType(*specificEvent, *own)) {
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
