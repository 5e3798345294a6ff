#pragma once

#include "core/locator/SceneSingleton.h"
#include "core/time/DateTime.h"
#include "server/notifications/ScheduledAction.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace EventSystems::Scheduled {
class ScheduledEvent;
}

// Holds the moments the server announced and raises each one's scheduled event once server now
// has passed it, unless it is found later than its expiry.
class NotificationsManager : public SceneSingleton<NotificationsManager> {
public:
    using ScheduledEvent = EventSystems::Scheduled::ScheduledEvent;

    struct ScheduledEventModel {
        DateTime FireAt{};
        std::shared_ptr<const ScheduledEvent> EventToFire;
        ScheduledAction Callback;
        // 0 never runs out.
        float ExpirationMinutes = 0.0f;
    };

    static constexpr float TIME_FOR_NOTIFICATIONS_CHECK = 0.5f;

    // A moment already due is raised before this returns when the checker was idle.
    void ScheduleEvent(DateTime time, float expirationMinutes, std::shared_ptr<const ScheduledEvent> eventToSchedule,
        ScheduledAction callback = {});
    template <class E>
    void ScheduleEvent(DateTime time, float expirationMinutes, ScheduledAction callback = {})
    {
        ScheduleEvent(time, expirationMinutes, std::make_shared<const E>(), std::move(callback));
    }
    // Removes the earliest-scheduled entry of that event type with that callback.
    void UnscheduleEvent(const ScheduledEvent& eventScheduled, const ScheduledAction& callbackScheduled = {});

    const std::vector<ScheduledEventModel>& ScheduledEvents() const { return scheduledEvents; }
    bool IsChecking() const { return scheduleChecking; }

protected:
    void OnSingletonReady() override;
    void Start() override;

private:
    void StartChecker();
    platform::engine::Routine ScheduleCheck(std::uint64_t run);
    void CheckPass();
    static void TriggerEvent(const ScheduledEvent& eventToFire);

    std::vector<ScheduledEventModel> scheduledEvents;
    bool scheduleChecking = false;
    // Stopping the checker bumps it; a pass of an older run ends at its next wake-up.
    std::uint64_t checkerRun = 0;
};
