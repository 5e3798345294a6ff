/*
 * Starts a connectivity check and copies the manager's result into an atomic flag before each
 * poll, so the worker never touches the manager.
 */
#include "server/startup/CheckConnectivityState.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "server/connectivity/ConnectivityManager.h"

void CheckConnectivityState::ExecuteState()
{
    Log::DebugInfo("[Loading] Checking connectivity...");
    if (!Core::connectivityManager) {
        Log::Warning("[Loading] No connectivity manager to check with");
        return;
    }
    Core::connectivityManager->DoConnectivityCheck(false);
}

void CheckConnectivityState::SampleOnMainThread()
{
    // A missing manager counts as no connectivity, so the wait goes on.
    hasConnectivity.store(Core::connectivityManager && Core::connectivityManager->HasConnectivity);
}

bool CheckConnectivityState::CanContinue()
{
    return hasConnectivity.load();
}
