/*
 * Holds the start-up until the configuration reports its fetch ended: SampleOnMainThread copies
 * that into an atomic, and CanContinue reads only the copy.
 */
#include "server/startup/RemoteConfigurationState.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"

void RemoteConfigurationState::ExecuteState()
{
    Log::DebugInfo("[Loading] Waiting for remote configuration...");
}

void RemoteConfigurationState::SampleOnMainThread()
{
    fetched.store(Core::configuration && Core::configuration->IsFetched());
}

bool RemoteConfigurationState::CanContinue()
{
    return fetched.load();
}
