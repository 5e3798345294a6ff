#pragma once

#include "core/time/DateTime.h"

#include <memory>

namespace EventSystems::Scheduled {
class ScheduledEvent;
}

// A timed feature that schedules its own events with the timed-event service (server times).
class IScheduleTrigger {
public:
    virtual ~IScheduleTrigger() = default;

    virtual void ScheduleEvent(DateTime at) = 0;
    // specificEvent must be one of the trigger's own event types.
    virtual void ScheduleEvent(std::shared_ptr<EventSystems::Scheduled::ScheduledEvent> specificEvent, DateTime at) = 0;
    virtual void Unschedule() = 0;
};
