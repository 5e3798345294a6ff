/*
 * A connectivity check runs in stages: device reachability, then the session request when the
 * caller asked for it, then the server clock. Both requests report to the same OnSuccess and
 * OnError, so two private flags record which answer is awaited, and OnSuccess either starts the
 * next stage or ends the check. Failures close the running stage and offer a retry that repeats
 * the check in the same form. When the last synchronisation is too old, the check gives way to
 * reloading the loading scene. Returning from the background starts the form with the session
 * request.
 */
#include "server/connectivity/ConnectivityManager.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "core/settings/TutorialProgress.h"
#include "core/text/LocalizedText.h"
#include "core/util/ApplicationUtils.h"
#include "platform/device/LocalClock.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/Bind.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "server/api/ApiExecutor.h"
#include "server/api/TimeInteractor.h"
#include "server/manager/ManagerInteractor.h"
#include "server/notifications/LocalNotificationsManager.h"
#include "server/players/PlayerServerSynchronization.h"
#include "server/startup/GameScenes.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupManager.h"

#include <chrono>

using platform::engine::Application;

namespace {

// The popup manager may be absent, in which case there is no blocker to take down.
void HideLoadingBlocker()
{
    if (Core::popupManager) {
        Core::popupManager->HideLoadingBlocker();
    }
}

} // namespace

ConnectivityManager::ConnectivityManager()
{
    // The loading scene's start-up and the main scenes' resumes share one checker.
    persist = true;
}

ConnectivityManager::~ConnectivityManager() = default;

void ConnectivityManager::OnSingletonReady()
{
    // From here on Core::ConnectivityState() answers with this object.
    Core::connectivityManager = this;
}

void ConnectivityManager::DoConnectivityCheck(bool showPopup)
{
    // During a pending tutorial the check ends before it touches any flag, so HasConnectivity
    // keeps its former value and no popup appears.
    if (TutorialProgress::IsStoredTutorialPending()) {
        return;
    }
    // Whoever waits on this check must hear its own outcome, not the last one's: the manager
    // outlives the loading scene, so a reload would otherwise pass on an older success.
    HasConnectivity = false;
    // Without a network no request is sent and neither stage flag is raised; the popup's retry
    // enters this method again with the same argument.
    if (!platform::device::Reachability::IsInternetReachable()) {
        ShowRetryPopup(RetryCheck(showPopup), CancelAction());
        return;
    }
    // Stored before any request goes out, because OnError reads it to build the retry.
    checkShowsPopup = showPopup;
    if (!showPopup) {
        SynchroizationCheck();
        return;
    }
    // A client that will run the whole start-up again has nothing to ask the server first.
    if (ReloadWhenSynchronisationIsOld()) {
        return;
    }
    if (!managerInteractor) {
        managerInteractor = std::make_unique<ManagerInteractor>();
    }
    // Raised before the request, so that OnSuccess takes the answer as the end of the session
    // stage and moves on to the clock.
    checkingSessionValid = true;
    managerInteractor->StartInteracting();
    managerInteractor->CheckIsSessionValid(platform::engine::Ref<ConnectivityManager>(this), messageKey, false);
}

// The last stage of both forms of check. With a session check the age is tested a second time
// here, since the limit may have passed while the server was answering.
void ConnectivityManager::SynchroizationCheck()
{
    waitingForSynchronizationCheck = true;
    Log::DebugInfo("[Connectivity] Checking synch");
    if (ReloadWhenSynchronisationIsOld()) {
        return;
    }
    // Set only once the reload is ruled out; OnSuccess or OnError clears it.
    CheckingConnectivity = true;
    if (!timeInteractor) {
        timeInteractor = std::make_unique<TimeInteractor>();
    }
    timeInteractor->StartInteracting();
    timeInteractor->FetchServerTime(platform::engine::Ref<ConnectivityManager>(this));
}

// The age is measured on the device's clock, the same one SetLastSynchTimeNow stores. With a limit
// of 10 minutes, a synchronisation 12 minutes old reloads, while one exactly 10 minutes old does
// not.
bool ConnectivityManager::ReloadWhenSynchronisationIsOld()
{
    // While the loading scene is active the start-up is already under way, so reloading here would
    // restart it over and over.
    if (!Core::preferences || !Core::configuration || GameScenes::IsLoadingSceneActive()) {
        return false;
    }
    const DateTime lastSynch = Core::preferences->GetDateTime(Preferences::PrefKey::LAST_SYNCH_TIME);
    if (platform::device::LocalClock::Now() - lastSynch <= Core::configuration->GetSynchTime()) {
        return false;
    }
    // The reload abandons the check, so no stage may stay marked as awaited.
    waitingForSynchronizationCheck = false;
    checkingSessionValid = false;
    GameScenes::LoadLoadingScene("Connectivity");
    return true;
}

void ConnectivityManager::SetLastSynchTimeNow()
{
    if (Core::preferences) {
        Core::preferences->SetDateTime(Preferences::PrefKey::LAST_SYNCH_TIME, platform::device::LocalClock::Now());
    }
}

// A check with a session request passes here twice: the first answer clears checkingSessionValid
// and starts the clock request, the second sets HasConnectivity. The blocker stays up between the
// two.
void ConnectivityManager::OnSuccess()
{
    if (waitingForSynchronizationCheck) {
        HideLoadingBlocker();
        if (timeInteractor) {
            timeInteractor->StopInteracting();
        }
        HasConnectivity = true;
        CheckingConnectivity = false;
        waitingForSynchronizationCheck = false;
    } else if (checkingSessionValid) {
        checkingSessionValid = false;
        if (managerInteractor) {
            managerInteractor->StopInteracting();
        }
        SynchroizationCheck();
    } else {
        // No stage is awaited, so the success simply counts as connectivity.
        HideLoadingBlocker();
        HasConnectivity = true;
    }
}

void ConnectivityManager::OnError(std::optional<ApiError> /*error*/)
{
    Action accept;
    Action cancel;
    // The choice has to come before the flags are cleared below, as they alone tell whether a
    // check was running. An error outside a check gets no cancel action, which gives the popup its
    // single button.
    if (waitingForSynchronizationCheck || checkingSessionValid) {
        // The check is retried as it was asked: a resume keeps its session check, the start-up
        // (before any sign-in) never gains one.
        accept = RetryCheck(checkShowsPopup);
        cancel = CancelAction();
    } else {
        accept = CancelAction();
    }
    if (timeInteractor) {
        timeInteractor->StopInteracting();
    }
    if (managerInteractor) {
        managerInteractor->StopInteracting();
    }
    HasConnectivity = false;
    CheckingConnectivity = false;
    waitingForSynchronizationCheck = false;
    checkingSessionValid = false;
    HideLoadingBlocker();
    ShowRetryPopup(std::move(accept), std::move(cancel));
}

ConnectivityManager::Action ConnectivityManager::RetryCheck(bool showPopup)
{
    // The argument is captured by value, so a later check cannot change what this retry repeats.
    return platform::engine::BindToOwner(this, [this, showPopup] { DoConnectivityCheck(showPopup); });
}

ConnectivityManager::Action ConnectivityManager::CancelAction()
{
    return platform::engine::BindToOwner(this, [this] { OnConnectivityCancelButton(); });
}

void ConnectivityManager::ShowRetryPopup(Action acceptCallback, Action cancellCallback)
{
    if (!Core::popupManager) {
        return;
    }
    const platform::engine::Ref<ConfirmationPopupController> popup = Core::popupManager->InstantiateConfirmationPopup();
    if (!popup) {
        return;
    }
    const std::string message = LocalizedText::Get("connectivity_error_message",
        "Cannot connect to the server. Please check your connectivity and try again later");
    const std::string quit = LocalizedText::Get("connectivity_error_cancel_button", "Quit");
    // An empty function counts as false and selects the one-button alert.
    if (cancellCallback) {
        popup->ShowConfirmation(message, std::move(acceptCallback),
            LocalizedText::Get("connectivity_error_retry_button", "Retry"), std::move(cancellCallback), quit, false);
    } else {
        popup->ShowAlert(message, std::move(acceptCallback), quit, false);
    }
}

// On the loading scene this puts the app in the background; anywhere else it goes back to the
// loading scene and so through the start-up.
void ConnectivityManager::OnConnectivityCancelButton()
{
    if (GameScenes::IsLoadingSceneActive()) {
        ApplicationUtils::Minimize();
    } else {
        GameScenes::LoadLoadingScene("Connectivity");
    }
}

void ConnectivityManager::OnApplicationPause(bool paused)
{
    OnPauseChanged(paused);
}

void ConnectivityManager::OnPauseChanged(bool pause)
{
    if (TutorialProgress::IsStoredTutorialPending()) {
        return;
    }
    // The first call that gets this far is swallowed, whichever way it points. Calls during a
    // pending tutorial return earlier and do not use it up.
    if (!calledOnce) {
        calledOnce = true;
        return;
    }
    if (pause) {
        if (Core::playerServerSynchronization) {
            Core::playerServerSynchronization->ExecuteTemptativeToSynchronizePlayers();
        }
        if (Core::localNotificationsManager) {
            Core::localNotificationsManager->ScheduleLocalNotificationAfterPausingApp();
        }
        return;
    }
    if (Core::localNotificationsManager) {
        Core::localNotificationsManager->UnscheduleAllLocalNotifications();
    }
    // Coming back from a video ad skips both the check and the resumed event. The event follows
    // the start of the check, not its outcome, so listeners cannot take it as proof of a
    // connection.
    if (!AppPausedDueToVideoAd && !GameScenes::IsLoadingSceneActive()) {
        DoConnectivityCheck(true);
        if (Core::events) {
            Core::events->Trigger<EventSystems::OnApplicationResumed>();
        }
    }
    // Cleared on each return that reaches this line, so one ad excuses one return.
    AppPausedDueToVideoAd = false;
}
