/*
 * Decides whether this launch has to send a register request and holds the start-up back until
 * that is settled. ExecuteState either marks the state complete at once or sends the request
 * through a ManagerInteractor, whose answer comes back to OnSuccess or OnError. CanContinue reads
 * the one atomic flag that these paths set. A failure that does not settle the matter leaves the
 * flag unset and offers a retry, which runs ExecuteState again from the top.
 */
#include "server/startup/RegisterUserState.h"

#include "core/api/ApiErrorCodes.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "server/manager/ManagerInteractor.h"

RegisterUserState::RegisterUserState() = default;
RegisterUserState::~RegisterUserState() = default;

void RegisterUserState::ExecuteState()
{
    if (!Core::preferences || !Core::configuration) {
        Log::Warning("[Loading] No preferences or configuration to register with");
        OnError(ApiError{0, "not configured"});
        return;
    }
    Preferences& preferences = *Core::preferences;
    // The launch count must be exactly 1: with a count of 2, only one of the other two conditions
    // leads to a request.
    const bool needed = preferences.GetInt(Preferences::PrefKey::GAME_LAUNCH_TIMES) == 1
        || Core::configuration->GetAllowRegisterRequestMultipleTimes()
        || preferences.GetInt(Preferences::PrefKey::FORCE_REGISTER_AFTER_FIRST_LAUNCH) == 1;
    if (!needed) {
        Log::DebugInfo("[Loading] Skipping register request");
        registerStateCompleted.store(true);
        return;
    }
    Log::DebugInfo("[Loading] Registering user...");
    const std::string language = preferences.Get(Preferences::PrefKey::USER_LANGUAGE);
    const std::string teamName = preferences.Get(Preferences::PrefKey::TUTORIAL_SUBMITED_TEAM_NAME);
    if (!Core::apiExecutor) {
        // The request would go nowhere and the start-up would wait on it for ever.
        Log::Warning("[Loading] No request executor to register with");
        OnError(ApiError{0, "no request executor"});
        return;
    }
    // A new interactor per attempt: the answer of an abandoned one reaches nobody.
    managerInteractor = std::make_unique<ManagerInteractor>();
    managerInteractor->StartInteracting();
    managerInteractor->CreateManager(language, teamName,
        CallbackRef<IInteractorCallback>(static_cast<IInteractorCallback*>(this), weak_from_this()));
}

void RegisterUserState::OnSuccess()
{
    Log::DebugInfo("[Loading] User registered. Moving to team download state.");
    registerStateCompleted.store(true);
    // The force flag is cleared only here, so a forced registration that failed is still asked for
    // afterwards. The MANAGER_DUPLICATED path in OnError completes the state but leaves the flag
    // as it was.
    if (Core::preferences) {
        Core::preferences->Set(Preferences::PrefKey::FORCE_REGISTER_AFTER_FIRST_LAUNCH, "0");
    }
}

void RegisterUserState::OnError(std::optional<ApiError> error)
{
    // Without an error object the request had been sent already; its own outcome is still to come.
    if (!error) {
        return;
    }
    Log::DebugInfo("[Loading] User registration failure: " + error->ErrorString);
    // This answer completes the state just as a success does, so the player sees no popup and the
    // start-up goes on.
    if (error->ErrorCode == ApiErrorCodes::MANAGER_DUPLICATED) {
        registerStateCompleted.store(true);
        return;
    }
    ShowGenericErrorPopup(WhileAlive([this] { ExecuteState(); }));
}

bool RegisterUserState::CanContinue()
{
    return registerStateCompleted.load();
}
