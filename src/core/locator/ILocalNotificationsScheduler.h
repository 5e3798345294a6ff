#pragma once

// What the code below the local-notifications service asks of it. LocalNotificationsManager
// implements it; Core::LocalNotificationsScheduler() is the service of the moment.
class ILocalNotificationsScheduler {
public:
    virtual ~ILocalNotificationsScheduler() = default;

    // Schedules the reminders due after the player has left the app.
    virtual void ScheduleLocalNotificationAfterPausingApp() = 0;
};
