/*
 * Asks the cloud library to check its dependencies and, on success, initialises the services that
 * are present in Core. The answer arrives in OnDependenciesChecked, which records the status in an
 * atomic that CanContinue compares with AVAILABLE. Any other status leaves the start-up waiting
 * behind a popup.
 */
#include "server/startup/CheckFirebaseDependenciesState.h"

#include "core/analytics/IAnalyticsManager.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "core/text/LocalizedText.h"
#include "core/util/ApplicationUtils.h"
#include "server/accounts/RealtimeDatabase.h"
#include "server/accounts/UserManager.h"

#include <string>

void CheckFirebaseDependenciesState::ExecuteState()
{
    Log::DebugInfo("[Loading] Checking cloud services dependencies...");
    // The callback is bound to this state's lifetime, so an answer that comes after the state is
    // gone does not touch it.
    platform::services::CloudDependencies::CheckAndFixDependenciesAsync(
        WhileAlive([this](DependencyStatus status) { OnDependenciesChecked(status); }));
}

void CheckFirebaseDependenciesState::OnDependenciesChecked(DependencyStatus status)
{
    if (status != DependencyStatus::AVAILABLE) {
        firebaseDependencyStatus.store(status);
        Log::Warning("[Loading] Could not resolve all cloud services dependencies: "
            + std::string(platform::services::DependencyStatusName(status)) + ". The player is invited to quit");
        // There is no retry here: both actions minimise the app, and this state does not run the
        // check again.
        ShowStartupConfirmation(LocalizedText::Get("google_play_services_unsatisfied",
                                    "This game requires Google Play Version to be updated to the latest version. "
                                    "Please, update to continue."),
            &ApplicationUtils::Minimize, LocalizedText::Get("confirmation_popup_accept_button", "Ok"),
            &ApplicationUtils::Minimize, LocalizedText::Get("connectivity_error_cancel_button", "Quit"), false);
        return;
    }
    Log::DebugInfo("[Loading] Cloud services dependencies satisfied");
    // Each service is optional; an absent one is skipped and does not hold up the start-up.
    if (Core::userManager) Core::userManager->Initialize();
    if (Core::analiticsManager) Core::analiticsManager->Initialize();
    if (Core::realtimeDatabase) Core::realtimeDatabase->Initialize();
    if (Core::configuration) Core::configuration->Initialize();
    // Stored last: the next state may start only once the services are initialised.
    firebaseDependencyStatus.store(DependencyStatus::AVAILABLE);
}

bool CheckFirebaseDependenciesState::CanContinue()
{
    return firebaseDependencyStatus.load() == DependencyStatus::AVAILABLE;
}
