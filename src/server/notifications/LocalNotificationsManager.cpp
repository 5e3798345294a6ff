/*
 * Turns the game data of the moment into notifications timed in device local time and hands them
 * to the platform scheduler. Initialize has to come first, since without a scheduler both
 * scheduling and cancelling do nothing. BuildCacheData has to run before anything is scheduled,
 * because the texts, the match lead time and the reward time are taken from its cached fields; a
 * language change runs it again. The schedule methods meet in NativeScheduleNotification, which
 * drops times already past, so they need not check that themselves.
 */
#include "server/notifications/LocalNotificationsManager.h"

#include "club/stadium/StadiumFacilityModel.h"
#include "club/stadium/StadiumModel.h"
#include "competitions/calendar/CalendarModel.h"
#include "competitions/matches/MatchModel.h"
#include "competitions/season/SeasonStatusModel.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "core/settings/StoredDateFormat.h"
#include "core/text/LocalizationManager.h"
#include "core/time/DateUtils.h"
#include "market/offers/PromisesOfferModel.h"
#include "platform/device/LocalClock.h"
#include "platform/services/LocalNotificationScheduler.h"
#include "server/gamedata/GameData.h"
#include "squad/models/TeamInMatchModel.h"
#include "squad/models/TeamModel.h"

#include <charconv>

namespace {

constexpr std::string_view TAG = "[LocalNotificationsManager] ";
// Added to the build's end, so the reminder comes shortly after the completion rather than at the
// same moment.
constexpr auto STADIUM_REMINDER_DELAY = std::chrono::minutes{2};
// A daily reward due within this span of now gets no notification.
constexpr auto DAILY_REWARD_MIN_LEAD = std::chrono::minutes{10};

// Falls back to the English default when there is no localization manager, so the cached texts are
// usable without one.
std::string Localized(std::string_view key, std::string_view defaultValue)
{
    return Core::localizationManager ? Core::localizationManager->GetString(key, defaultValue)
                                     : std::string(defaultValue);
}

// Replaces each "{0}" in the format. The search goes on behind the inserted value, so a value that
// itself contains "{0}" is not expanded again and cannot keep the loop running. With "Match
// against {0} will start soon" and "Rovers", the placeholder is found at 14 and the next search
// starts at 14 + 6 = 20. A format without a placeholder comes back unchanged.
std::string FillPlaceholder(std::string format, std::string_view value)
{
    constexpr std::string_view PLACEHOLDER = "{0}";
    for (auto at = format.find(PLACEHOLDER); at != std::string::npos;
         at = format.find(PLACEHOLDER, at + value.size())) {
        format.replace(at, PLACEHOLDER.size(), value);
    }
    return format;
}

// Server dates pass through here before they are compared with the device clock or scheduled.
// Without the date utilities the static server difference is added instead.
DateTime ServerToLocal(DateTime serverTime)
{
    return Core::dateUtils ? Core::dateUtils->ConvertServerToLocalDateTime(serverTime)
                           : serverTime + DateUtils::serverDiff;
}

void Warn(std::string_view message)
{
    Log::Warning(std::string(TAG).append(message));
}

} // namespace

void LocalNotificationsManager::Initialize()
{
    // Taken before the channel is registered and the old notifications are cancelled, as both go
    // through it.
    scheduler = platform::services::LocalNotificationScheduler::ForDataFolder();
    platform::services::NotificationChannel channel;
    channel.id = CHANNEL_ID;
    channel.name = "Notifications";
    channel.description = "Notifications";
    channel.importance = platform::services::NotificationChannel::Importance::LOW;
    channel.showBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.canBypassDoNotDisturb = false;
    channel.lockScreenVisibility = platform::services::NotificationChannel::LockScreenVisibility::PRIVATE;
    // A failed registration is logged and the rest of the setup still runs.
    if (const auto registered = scheduler->RegisterChannel(std::move(channel)); !registered) {
        Warn("Channel not registered: " + registered.GetError().message);
    }
    // Initialised again at every reset: the handler listens once, on the bus of the moment.
    languageUpdated.Reset();
    // Clears what an earlier session or the state before a reset left scheduled; the next pause
    // schedules from the current data.
    NativeUnscheduleAllNotifications();
    if (Core::events) {
        languageUpdated
            = Core::events->Subscribe(EventSystems::Callback<&LocalNotificationsManager::OnLanguageUpdated>(this));
    }
}

void LocalNotificationsManager::OnLanguageUpdated(const EventSystems::LanguageUpdated&)
{
    BuildCacheData();
}

// Takes a snapshot, so a later change to the configuration or the stored reward time has no effect
// until this runs again. The two formats keep their "{0}", which is filled in when a notification
// is made.
void LocalNotificationsManager::BuildCacheData()
{
    matchNotificationTitle = Localized("local_notification_match_title", "Next match ahead!");
    matchMessageFormat
        = Localized("local_notification_match_message", "Match against {0} will start soon. Be prepared!");
    stadiumNotificationTitle = Localized("local_notification_stadium_title", "Stadium upgrade finished!");
    stadiumMessageFormat
        = Localized("local_notification_stadium_message", "The {0} upgrade has been completed. Check it out!");
    promisesNotificationTitle = Localized("local_notification_promises_title", "New promise players!");
    promisesMessage = Localized("local_notification_promises_message",
        "New young players have deserved playing in main team. Would you hire one of them?");
    seasonEndNotificationTitle = Localized("local_notification_season_end_title", "Season Finished!");
    seasonEndMessage = Localized("local_notification_season_end_message", "Check out your results now!");
    seasonNewNotificationTitle = Localized("local_notification_new_season_title", "New Season Started!");
    seasonNewMessage = Localized(
        "local_notification_new_season_message", "The new season has just started. Get ready for your first match!");
    dailyRewardNotificationTitle = Localized("local_notification_daily_reward_title", "Claim your reward!");
    dailyRewardMessage = Localized("local_notification_daily_reward_message", "You deserve it");
    // Without a configuration the previous lead time stays, which is zero at first: the reminder
    // then falls on the kick-off itself.
    if (Core::configuration) {
        timeBeforeMatchNotification
            = std::chrono::minutes{Core::configuration->GetNotificationMinutesBeforeNextMatch()};
    }
    if (Core::preferences) {
        rewardNotificationDateTime
            = Core::preferences->GetDateTime(Preferences::PrefKey::NEXT_DAILY_REWARD_NOTIFICATION_TIME);
    }
}

// Missing preferences count as not allowed.
bool LocalNotificationsManager::AreNotificationsAllowed() const
{
    return Core::preferences && Core::preferences->GetBool(Preferences::PrefKey::PUSH_NOTIFICATIONS);
}

// Schedules everything the current data offers. Nothing is cancelled here first; that is left to
// UnscheduleAllLocalNotifications.
void LocalNotificationsManager::ScheduleLocalNotificationAfterPausingApp()
{
    // The steps below use Core::GameData without checking it, and the match step also uses its
    // Team, so this guard must stay ahead of them.
    if (!AreNotificationsAllowed() || !Core::GameData || !Core::GameData->Team) {
        return;
    }
    // Each step skips itself when its own data is missing, so a club without a running build still
    // gets its match and season reminders.
    ScheduleAllFutureMatchNotifications();
    ScheduleStadiumUpgradeFinishedNotification();
    ScheduleNewPromisesdNotification();
    ScheduleLocalNotificationsForSeasonChanges();
    ScheduleDailyRewardsNotification();
}

void LocalNotificationsManager::UnscheduleAllLocalNotifications()
{
    NativeUnscheduleAllNotifications();
}

void LocalNotificationsManager::ScheduleAllFutureMatchNotifications()
{
    for (const auto& match : Core::GameData->Team->Calendar().GetFutureMatches()) {
        // The calendar's list may hold null entries.
        if (match) {
            ScheduleLocalNotificationForMatch(*match);
        }
    }
}

// Needs Core::GameData to be set. The match id doubles as the notification id, which lets
// UnscheduleLocalNotificationForMatch find the notification again from the match alone.
void LocalNotificationsManager::ScheduleLocalNotificationForMatch(const MatchModel& matchModel)
{
    const auto id = MatchNotificationId(matchModel.Id);
    if (!id) {
        Warn("No reminder for match \"" + matchModel.Id + "\": its id cannot name a notification");
        return;
    }
    const auto& ownTeam = Core::GameData->Team;
    // The opponent is the away team when the user's team plays at home, and the local team
    // otherwise. If the local team has no info the comparison is false and the opponent is null,
    // so the name in the message is left empty.
    const bool ownTeamAtHome = matchModel.LocalTeam.Info && ownTeam && matchModel.LocalTeam.Info->Id == ownTeam->Id;
    const auto& opponent = ownTeamAtHome ? matchModel.AwayTeam.Info : matchModel.LocalTeam.Info;
    NotificationConfig config;
    config.ID = *id;
    config.Title = matchNotificationTitle;
    config.Message = FillPlaceholder(matchMessageFormat, opponent ? opponent->Name : std::string());
    // The conversion to local time comes first, then the lead. A kick-off at 18:00 local time with
    // a lead of 15 minutes gives 17:45; if it is already 17:50, the notification is dropped as
    // past.
    config.ScheduleTime = ServerToLocal(matchModel.Schedule) - timeBeforeMatchNotification;
    NativeScheduleNotification(config);
}

// Needs Core::GameData to be set. It covers the one facility the stadium reports as upgrading,
// which is why a single fixed id is enough.
void LocalNotificationsManager::ScheduleStadiumUpgradeFinishedNotification()
{
    const auto& stadium = Core::GameData->Stadium;
    if (!stadium) {
        return;
    }
    const auto facility = stadium->GetCurrentUpgradingFacility();
    if (!facility || !facility->BuildEndDate) {
        return;
    }
    NotificationConfig config;
    config.ID = STADIUM_BUILDING_NOTIFICATION_ID;
    config.Title = stadiumNotificationTitle;
    config.Message = FillPlaceholder(stadiumMessageFormat, facility->Name);
    // A build ending at 12:00 is announced at 12:02, moved into local time.
    config.ScheduleTime = ServerToLocal(*facility->BuildEndDate + STADIUM_REMINDER_DELAY);
    NativeScheduleNotification(config);
}

// Needs Core::GameData to be set; without an offer there is no date to announce.
void LocalNotificationsManager::ScheduleNewPromisesdNotification()
{
    const auto& offer = Core::GameData->PromisesOffer;
    if (!offer) {
        return;
    }
    const DateTime at = ServerToLocal(offer->NextPlayersAtDate);
    Log::DebugInfo(
        std::string(TAG) + "Scheduling local notification for promises offer on " + StoredDateFormat::Format(at));
    NativeScheduleNotification({PROMISE_PLAYERS_NOTIFICATION_ID, promisesNotificationTitle, promisesMessage, at});
}

// Needs Core::GameData to be set. The end and the next start have separate ids and are judged
// separately: once the end is past, the start can still be scheduled.
void LocalNotificationsManager::ScheduleLocalNotificationsForSeasonChanges()
{
    const auto& season = Core::GameData->SeasonStatus;
    if (!season) {
        return;
    }
    const DateTime end = ServerToLocal(season->CurrentSeasonEndDate);
    const DateTime next = ServerToLocal(season->NextSeasonStartDate);
    Log::DebugInfo(
        std::string(TAG) + "Scheduling local notification for Season End on " + StoredDateFormat::Format(end));
    Log::DebugInfo(
        std::string(TAG) + "Scheduling local notification for Newv Season Starts on " + StoredDateFormat::Format(next));
    NativeScheduleNotification({SEASON_END_NOTIFICATION_ID, seasonEndNotificationTitle, seasonEndMessage, end});
    NativeScheduleNotification({NEW_SEASON_STARTS_NOTIFICATION_ID, seasonNewNotificationTitle, seasonNewMessage, next});
}

// Works from the cached time alone and needs no game data. That time is compared with the device
// clock as it stands, without a server conversion.
void LocalNotificationsManager::ScheduleDailyRewardsNotification()
{
    // The limit itself is excluded: at 12:00, a reward due at 12:10 is skipped and one due at
    // 12:11 is scheduled.
    if (rewardNotificationDateTime <= platform::device::LocalClock::Now() + DAILY_REWARD_MIN_LEAD) {
        return;
    }
    Log::DebugInfo(std::string(TAG) + "Scheduling local notification daily rewards on "
        + StoredDateFormat::Format(rewardNotificationDateTime));
    NativeScheduleNotification(
        {DAILY_REWARDS_NOTIFICATION_ID, dailyRewardNotificationTitle, dailyRewardMessage, rewardNotificationDateTime});
}

// An id that cannot name a notification was never scheduled, so there is nothing to cancel and no
// warning is needed.
void LocalNotificationsManager::UnscheduleLocalNotificationForMatch(const MatchModel& matchModel)
{
    if (const auto id = MatchNotificationId(matchModel.Id)) {
        NativeUnscheduleNotification(*id);
    }
}

// The notification is cancelled only while the stadium still reports the upgrading facility with
// its end date, so call this before the build is cleared from the model.
void LocalNotificationsManager::UnscheduleLocalNotificationForStadiumUpgrade()
{
    const auto& stadium = Core::GameData ? Core::GameData->Stadium : nullptr;
    if (!stadium) {
        return;
    }
    const auto facility = stadium->GetCurrentUpgradingFacility();
    if (facility && facility->BuildEndDate) {
        NativeUnscheduleNotification(STADIUM_BUILDING_NOTIFICATION_ID);
    }
}

void LocalNotificationsManager::NativeUnscheduleNotification(std::int32_t notificationID)
{
    if (scheduler) {
        // A failed cancel is logged and not retried.
        if (const auto cancelled = scheduler->Cancel(notificationID); !cancelled) {
            Warn("Cancel not kept: " + cancelled.GetError().message);
        }
    }
}

// The last step for all notifications of this class. The time must already be device local time,
// because it is compared with the local clock.
void LocalNotificationsManager::NativeScheduleNotification(const NotificationConfig& config)
{
    // A time equal to now still goes through; an earlier one is dropped without a log entry.
    if (!scheduler || config.ScheduleTime < platform::device::LocalClock::Now()) {
        return;
    }
    platform::services::LocalNotification notification;
    notification.id = config.ID;
    notification.channelId = CHANNEL_ID;
    notification.title = config.Title;
    notification.text = config.Message;
    notification.smallIcon = config.SmallIcon;
    notification.largeIcon = config.LargeIcon;
    notification.fireTime = config.ScheduleTime;
    // The caller is not told of a failure; the log entry with the id is its only trace.
    if (const auto sent = scheduler->Send(std::move(notification)); !sent) {
        Warn("Notification " + std::to_string(config.ID) + " not scheduled: " + sent.GetError().message);
    }
}

void LocalNotificationsManager::NativeUnscheduleAllNotifications()
{
    if (scheduler) {
        if (const auto cancelled = scheduler->CancelAll(); !cancelled) {
            Warn("Cancel not kept: " + cancelled.GetError().message);
        }
    }
}

// Accepts the text only if the whole of it is a number, so that two different texts such as "12"
// and "12a" cannot end up with the same id. "4711" gives 4711, while "12a", " 12" and
// "2147483648", which is one above the 32-bit maximum, give nothing.
std::optional<std::int32_t> LocalNotificationsManager::MatchNotificationId(const std::string& matchId)
{
    std::int32_t id = 0;
    const char* end = matchId.data() + matchId.size();
    const auto [stop, error] = std::from_chars(matchId.data(), end, id);
    // The parser stops at the first character that is not a digit without reporting an error, so
    // the end position has to be checked as well.
    if (matchId.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    // The range test relies on the fixed ids being consecutive, 101 to 105, with the stadium id
    // lowest and the daily reward id highest. A match "103" would otherwise share its id with the
    // season end. A new fixed id outside this range needs a change here.
    if (id >= STADIUM_BUILDING_NOTIFICATION_ID && id <= DAILY_REWARDS_NOTIFICATION_ID) {
        return std::nullopt;
    }
    return id;
}
