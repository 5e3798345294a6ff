#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/locator/IConnectivityState.h"
#include "core/locator/SceneSingleton.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class ManagerInteractor;
class TimeInteractor;

// Decides whether the client may go on talking to the server: a check tests reachability,
// optionally that the account is still open on this device, and synchronises the server clock.
// A client away longer than the configured synchronisation time runs the whole start-up again.
// It also hears the app going to the background and coming back.
class ConnectivityManager : public SceneSingleton<ConnectivityManager>,
                            public IInteractorCallback,
                            public IConnectivityState {
public:
    using Action = std::function<void()>;

    // Set by the video-ad service: the next return to the app comes from a rewarded video.
    bool AppPausedDueToVideoAd = false;
    // The last finished check succeeded; false while a check runs.
    bool HasConnectivity = false;
    // A clock synchronisation started by a check is in flight; the back key waits meanwhile.
    bool CheckingConnectivity = false;
    bool IsCheckingConnectivity() const override { return CheckingConnectivity; }
    void SetAppPausedDueToVideoAd() override { AppPausedDueToVideoAd = true; }
    // The loading blocker's text during the session check.
    std::string messageKey = "checking_connectivity";

    ConnectivityManager();
    ~ConnectivityManager() override;

    // With showPopup the check asks the server about the session first, behind the blocker.
    void DoConnectivityCheck(bool showPopup);
    // Called when the main scenes are activated.
    void SetLastSynchTimeNow();

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

    // true: the app went to the background; false: it came back.
    void OnPauseChanged(bool pause);

    // Without a cancel action the popup has one button, "Quit", that runs the accept action.
    void ShowRetryPopup(Action acceptCallback, Action cancellCallback);
    void OnConnectivityCancelButton();

protected:
    void OnSingletonReady() override;
    void OnApplicationPause(bool paused) override;

private:
    void SynchroizationCheck();
    // True when it started the reload of the loading scene.
    bool ReloadWhenSynchronisationIsOld();
    Action RetryCheck(bool showPopup);
    Action CancelAction();

    std::unique_ptr<TimeInteractor> timeInteractor;
    std::unique_ptr<ManagerInteractor> managerInteractor;
    bool waitingForSynchronizationCheck = false;
    bool checkingSessionValid = false;
    bool calledOnce = false;
    // Whether the check now running asked about the session; a failed check is retried the same way.
    bool checkShowsPopup = false;
};
