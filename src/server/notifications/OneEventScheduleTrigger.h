#pragma once

#include "core/locator/IScheduleTrigger.h"
#include "server/notifications/ScheduleDateCheck.h"

#include <memory>
#include <string>

// A schedule trigger of one event type: it hands the dates it accepts to the timed-event service
// with the common expiry, refuses other event types, and drops its entry on Unschedule.
class OneEventScheduleTrigger : public IScheduleTrigger {
public:
    using ScheduledEvent = EventSystems::Scheduled::ScheduledEvent;
    using MakeEvent = std::shared_ptr<const ScheduledEvent> (*)();

    static constexpr float EXPIRATION_MINUTES = 240.0f;

    void ScheduleEvent(DateTime at) override;
    void ScheduleEvent(std::shared_ptr<ScheduledEvent> specificEvent, DateTime at) override;
    void Unschedule() override;

protected:
    OneEventScheduleTrigger(std::string triggerName, MakeEvent makeEvent);

    // The scheduled date came: a later date must lie after it.
    void MarkFired() { dates.Fired(); }

private:
    std::string triggerName;
    MakeEvent makeEvent;
    ScheduleDateCheck dates;
};
