#pragma once

#include "core/events/Subscription.h"
#include "core/time/DateTime.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class MatchModel;

namespace EventSystems {
struct LanguageUpdated;
}

namespace platform::services {
class LocalNotificationScheduler;
}

// Reminds the player, while the app is in the background, of what the server announced: the next
// matches, a stadium build's end, the next promises offer, the season's end and the next start,
// the next daily reward. Scheduled on pause or close, all cancelled on resume. Main thread only.
class LocalNotificationsManager {
public:
    static constexpr std::int32_t STADIUM_BUILDING_NOTIFICATION_ID = 101;
    static constexpr std::int32_t PROMISE_PLAYERS_NOTIFICATION_ID = 102;
    static constexpr std::int32_t SEASON_END_NOTIFICATION_ID = 103;
    static constexpr std::int32_t NEW_SEASON_STARTS_NOTIFICATION_ID = 104;
    static constexpr std::int32_t DAILY_REWARDS_NOTIFICATION_ID = 105;

    static constexpr const char* CHANNEL_ID = "default";

    struct NotificationConfig {
        std::int32_t ID = 0;
        std::string Title;
        std::string Message;
        // Device local time.
        DateTime ScheduleTime{};
        std::string SmallIcon = "android_notification";
        std::string LargeIcon = "ic_large";
    };

    LocalNotificationsManager() = default;
    LocalNotificationsManager(const LocalNotificationsManager&) = delete;
    LocalNotificationsManager& operator=(const LocalNotificationsManager&) = delete;

    // Registers the channel, cancels everything and listens for language changes on the bus of the
    // moment; takes the scheduler of the current data folder.
    void Initialize();
    void ScheduleLocalNotificationAfterPausingApp();
    void UnscheduleAllLocalNotifications();
    bool AreNotificationsAllowed() const;

    void OnLanguageUpdated(const EventSystems::LanguageUpdated& event);
    // Reads the texts, the match lead time and the next daily-reward time as they are now.
    void BuildCacheData();

    void ScheduleAllFutureMatchNotifications();
    void ScheduleLocalNotificationForMatch(const MatchModel& matchModel);
    void ScheduleStadiumUpgradeFinishedNotification();
    void ScheduleNewPromisesdNotification();
    void ScheduleLocalNotificationsForSeasonChanges();
    void ScheduleDailyRewardsNotification();

    void UnscheduleLocalNotificationForMatch(const MatchModel& matchModel);
    void UnscheduleLocalNotificationForStadiumUpgrade();
    void NativeUnscheduleNotification(std::int32_t notificationID);

    void NativeScheduleNotification(const NotificationConfig& config);
    void NativeUnscheduleAllNotifications();

    // A match id usable as a notification id: a decimal 32-bit integer that is none of the fixed ids.
    static std::optional<std::int32_t> MatchNotificationId(const std::string& matchId);

    std::string matchNotificationTitle;
    std::string matchMessageFormat;
    std::chrono::minutes timeBeforeMatchNotification{0};
    std::string stadiumNotificationTitle;
    std::string stadiumMessageFormat;
    std::string promisesNotificationTitle;
    std::string promisesMessage;
    std::string seasonEndNotificationTitle;
    std::string seasonEndMessage;
    std::string seasonNewNotificationTitle;
    std::string seasonNewMessage;
    std::string dailyRewardNotificationTitle;
    std::string dailyRewardMessage;
    DateTime rewardNotificationDateTime{};

private:
    std::shared_ptr<platform::services::LocalNotificationScheduler> scheduler;
    EventSystems::Subscription languageUpdated;
};
