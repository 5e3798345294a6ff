/*
 * Keeps a list of server-time moments and polls it from a routine every half second, raising the
 * event of an entry that is due and then calling its callback. ScheduleEvent starts the routine
 * when it is idle, and the routine ends once the list is empty. A run number keeps a single run in
 * charge after a restart. Separately, the component registers handlers with the push service,
 * stores each device token and passes the manager on for an update; OnDestroy removes those
 * handlers.
 */
#include "server/notifications/NotificationsManager.h"

#include "core/events/IGenericEventSystem.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/Preferences.h"
#include "core/settings/TutorialProgress.h"
#include "core/time/DateUtils.h"
#include "platform/device/LocalClock.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineWait.h"
#include "platform/json/DateTime.h"
#include "server/gamedata/GameData.h"
#include "server/manager/ManagerInteractor.h"
#include "squad/models/ManagerModel.h"

#include <chrono>
#include <cxxabi.h>
#include <typeinfo>

using namespace EventSystems::Scheduled;

namespace {

// Gives a short name for the log: "EventSystems::Scheduled::LiveMatchTimeExpired" becomes
// "LiveMatchTimeExpired". If demangling fails, the raw type name is used.
std::string TypeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    const auto scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

// The fallback shows the sign of serverDiff, local minus server: on a device three minutes ahead,
// local 12:03 less three minutes gives 12:00.
DateTime ServerNow()
{
    return Core::dateUtils ? Core::dateUtils->GetServerNowTime()
                           : platform::device::LocalClock::Now() - DateUtils::serverDiff;
}

// Tries the types from left to right and stops at the first match. typeid compares the exact
// dynamic type, so a subclass of a listed type does not match. The event is raised by type alone,
// and nothing is read from the stored object. Core::events must be set before the call.
template <class... Types>
bool TriggerFirstMatch(const ScheduledEvent& event)
{
    return ((typeid(event) == typeid(Types) ? (Core::events->Trigger<Types>(), true) : false) || ...);
}

} // namespace

NotificationsManager::NotificationsManager() = default;
NotificationsManager::~NotificationsManager() = default;

void NotificationsManager::OnSingletonReady()
{
    scheduledEvents.clear();
}

void NotificationsManager::Start()
{
    Core::notifications = this;
}

void NotificationsManager::ScheduleEvent(DateTime time, float expirationMinutes,
    std::shared_ptr<const ScheduledEvent> eventToSchedule, ScheduledAction callback)
{
    // CheckPass and UnscheduleEvent dereference the stored event without a test, so a null one
    // must not enter the list.
    if (!eventToSchedule) {
        return;
    }
    // The local time is for the log only; the entry keeps the server time, which is what CheckPass
    // compares.
    const DateTime local = Core::dateUtils ? Core::dateUtils->ConvertServerToLocalDateTime(time) : time;
    const ScheduledEvent& scheduled = *eventToSchedule;
    Log::DebugInfo("[NotificationsManager] Scheduling event " + TypeName(typeid(scheduled))
        + " at local time: " + platform::json::FormatDateTime(platform::json::DateTime{local.time_since_epoch()}));
    // Equal entries are not merged: scheduling the same event twice holds two entries.
    scheduledEvents.push_back({time, std::move(eventToSchedule), std::move(callback), expirationMinutes});
    // A run in progress finds the new entry by itself, at the latest on its next wake-up.
    if (!scheduleChecking) {
        StartChecker();
    }
}

void NotificationsManager::UnscheduleEvent(
    const ScheduledEvent& eventScheduled, const ScheduledAction& callbackScheduled)
{
    // Retires the waiting run even when no entry matches. The restart below makes a pass at once,
    // or clears scheduleChecking if the removal emptied the list.
    ++checkerRun;
    for (auto it = scheduledEvents.begin(); it != scheduledEvents.end(); ++it) {
        const ScheduledEvent& fired = *it->EventToFire;
        // Type and callback must both match, and the search ends at the first hit, so duplicates
        // need one call each.
        if (typeid(fired) == typeid(eventScheduled) && it->Callback == callbackScheduled) {
            scheduledEvents.erase(it);
            break;
        }
    }
    if (scheduleChecking) {
        StartChecker();
    }
}

void NotificationsManager::StartChecker()
{
    StartRoutine(ScheduleCheck(++checkerRun));
}

platform::engine::Routine NotificationsManager::ScheduleCheck(std::uint64_t run)
{
    scheduleChecking = true;
    platform::engine::RoutineWait nextCheckWait = platform::engine::WaitForSeconds(TIME_FOR_NOTIFICATIONS_CHECK);
    // A retired run leaves here without touching scheduleChecking, because the flag then describes
    // the newer run. Only a current run that finds the list empty clears it.
    while (run == checkerRun) {
        if (scheduledEvents.empty()) {
            scheduleChecking = false;
            co_return;
        }
        // The pass comes before the wait, so a moment already due does not sit for half a second
        // first.
        CheckPass();
        co_await nextCheckWait;
    }
}

void NotificationsManager::CheckPass()
{
    // The length is read at every step: handlers may schedule more, and those are examined now.
    for (std::size_t i = 0; i < scheduledEvents.size();) {
        // The comparison is strict: an entry whose time equals server now waits for a later pass.
        if (!(scheduledEvents[i].FireAt < ServerNow())) {
            ++i;
            continue;
        }
        // Out of the list before its handlers run: one that unschedules restarts the checker,
        // and that pass must not find this moment again.
        const ScheduledEventModel due = std::move(scheduledEvents[i]);
        // The next entry slides into position i, so the index must not advance after a removal.
        scheduledEvents.erase(scheduledEvents.begin() + static_cast<std::ptrdiff_t>(i));
        const auto lateness = ServerNow() - due.FireAt;
        // With an expiry of 240, an entry found 239.5 minutes late still fires, while one found
        // exactly 240 minutes late is dropped with neither event nor callback.
        const bool inTime = due.ExpirationMinutes == 0.0f
            || std::chrono::duration<double, std::ratio<60>>(lateness).count()
                < static_cast<double>(due.ExpirationMinutes);
        if (inTime) {
            TriggerEvent(*due.EventToFire);
            due.Callback();
            // Handlers may have removed entries before this one: look again from the start.
            i = 0;
        }
    }
}

void NotificationsManager::TriggerEvent(const ScheduledEvent& eventToFire)
{
    if (!Core::events) {
        return;
    }
    // A type absent from this list raises no event, although CheckPass still runs its callback. A
    // new scheduled event has to be added here.
    TriggerFirstMatch<NextPromisesTimeFinished, StadiumBuildingFinished, NextAuctionTimeFinished,
        NextScoutingTimeFinished, NextMatchTimeArrives, LiveMatchTimeExpired, SeasonStatusChangeTimeArrives,
        DailyPlayerOfferExpired, NextDailyPlayerOfferTimeFinished>(eventToFire);
}

void NotificationsManager::OnDestroy()
{
    RemoveFirebaseEvents();
}

void NotificationsManager::InitializeFirebaseMessaging()
{
    if (!managerInteractor) {
        managerInteractor = std::make_unique<ManagerInteractor>();
    }
    managerInteractor->StartInteracting();
    if (!pushService) {
        pushService = platform::services::PushMessagingService::ForDataFolder();
    }
    pushService->RequestPermissionAsync(platform::engine::BindToOwner(
        this, [](bool) { Log::DebugInfo("[Notifications Manager] Permission granted"); }));
    // Every initial download comes here; a second pair of handlers would send every new token
    // twice.
    if (firebaseListening) {
        return;
    }
    firebaseListening = true;
    tokenHandler
        = pushService->AddTokenReceivedHandler(this, [this](const std::string& token) { OnTokenReceived(token); });
    messageHandler = pushService->AddMessageReceivedHandler(
        this, [this](const platform::services::PushMessagingService::Message& message) { OnMessageReceived(message); });
}

void NotificationsManager::OnTokenReceived(const std::string& token)
{
    if (token.empty()) {
        return;
    }
    // The token is a credential of this device: its value stays out of the log.
    Log::DebugInfo("[Notifications Manager] Storing the new device registration token");
    if (Core::preferences) {
        // Stored before the update and outside its conditions, so the token is kept even when no
        // manager is loaded to send it with.
        Core::preferences->Set(Preferences::PrefKey::FIREBASE_DEVICE_REGISTRATION_TOKEN, token);
    }
    // During the tutorial the manager in the store is the tutorial's own, not the player's: the
    // token waits for the next real profile update.
    if (!TutorialProgress::IsStoredTutorialPending() && Core::GameData && Core::GameData->Manager
        && managerInteractor) {
        managerInteractor->UpdateManager(*Core::GameData->Manager);
    }
}

void NotificationsManager::OnMessageReceived(const platform::services::PushMessagingService::Message& message)
{
    Log::DebugInfo("[Notifications Manager] Push notification received: " + message.ToString());
}

void NotificationsManager::RemoveFirebaseEvents()
{
    if (!firebaseListening) {
        return;
    }
    if (managerInteractor) {
        managerInteractor->StopInteracting();
    }
    if (pushService) {
        pushService->RemoveMessageReceivedHandler(messageHandler);
        pushService->RemoveTokenReceivedHandler(tokenHandler);
    }
    messageHandler = 0;
    tokenHandler = 0;
    // With the flag cleared, a later InitializeFirebaseMessaging registers both handlers again,
    // reusing the service and interactor kept here.
    firebaseListening = false;
}
