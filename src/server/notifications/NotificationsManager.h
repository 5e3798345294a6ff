#pragma once

#include "core/locator/SceneSingleton.h"
#include "core/time/DateTime.h"
#include "server/notifications/ScheduledAction.h"

#include "platform/services/PushMessagingService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace EventSystems::Scheduled {
class ScheduledEvent;
}
class ManagerInteractor;

// Holds the moments the server announced and raises each one's scheduled event once server now
// has passed it, unless it is found later than its expiry. It is also the push-messaging client:
// it keeps the device token in the preferences and sends each new one with the manager's profile.
class NotificationsManager : public SceneSingleton<NotificationsManager> {
public:
    NotificationsManager();
    ~NotificationsManager() override;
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

    // Every initial download calls it: it asks for the permission and listens to the service.
    void InitializeFirebaseMessaging();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const platform::services::PushMessagingService::Message& message);

    bool IsFirebaseListening() const { return firebaseListening; }

protected:
    void OnSingletonReady() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RemoveFirebaseEvents();

    void StartChecker();
    platform::engine::Routine ScheduleCheck(std::uint64_t run);
    void CheckPass();
    static void TriggerEvent(const ScheduledEvent& eventToFire);

    std::vector<ScheduledEventModel> scheduledEvents;
    bool scheduleChecking = false;
    // Stopping the checker bumps it; a pass of an older run ends at its next wake-up.
    std::uint64_t checkerRun = 0;

    bool firebaseListening = false;
    std::unique_ptr<ManagerInteractor> managerInteractor;
    // The service the handlers were registered with, to remove them from the same one.
    std::shared_ptr<platform::services::PushMessagingService> pushService;
    platform::services::PushMessagingService::HandlerId tokenHandler = 0;
    platform::services::PushMessagingService::HandlerId messageHandler = 0;
};
