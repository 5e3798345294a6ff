#include "server/startup/CheckLoginState.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/Preferences.h"

using UserManagerResult::Results;

void CheckLoginState::ExecuteState()
{
    if (!Core::userManager || !Core::preferences) {
        Log::Warning("[Loading] No user manager to sign in with");
        OnLoginResult(Results::UNKNOWN_ERROR);
        return;
    }
    IUserManager& users = *Core::userManager;
    auto onResult = WhileAlive([this](Results result) { OnLoginResult(result); });
    if (Core::preferences->GetInt(Preferences::PrefKey::GAME_LAUNCH_TIMES) == 1) {
        Log::DebugInfo("[Loading] Signing in as anonymous user...");
        users.LoginWithAnonymousUser(std::move(onResult));
        return;
    }
    bool logged = users.IsLogged();
    Log::DebugInfo(std::string("[Loading] Not first launch. Is user logged? ") + (logged ? "True" : "False"));
    // The stored flag outlives a session whose files were lost; refreshing that session fails on
    // every try, so the player gets a new account as if nobody had signed in.
    if (logged && !users.ExistsUser()) {
        Log::Warning("[Loading] The signed-in session could not be restored; signing in afresh");
        logged = false;
    }
    if (!logged) {
        Log::DebugInfo("[Loading] Signing in as anonymous user and forgin register");
        users.LoginWithAnonymousUser(std::move(onResult));
        Core::preferences->Set(Preferences::PrefKey::FORCE_REGISTER_AFTER_FIRST_LAUNCH, "1");
        return;
    }
    Log::DebugInfo("[Loading] Reauthenticating logged user...");
    users.RefreshAuthToken(std::move(onResult));
}

void CheckLoginState::OnLoginResult(Results result)
{
    const bool reportedSuccess = result == Results::SIGN_IN_SUCCESS || result == Results::TOKEN_REFRESHED;
    // A success with nobody signed in would leave the start-up waiting on nothing: it is offered
    // again like a failure.
    if (reportedSuccess && Core::userManager && Core::userManager->IsLogged()) {
        loginSucceed.store(true);
        Log::DebugInfo("[Loading] Logged");
        return;
    }
    Log::Warning(reportedSuccess ? "[Loading] Signed in, but no account is stored"
                                 : "[Loading] Something went wrong while login in");
    ShowGenericErrorPopup(WhileAlive([this] { ExecuteState(); }));
}

bool CheckLoginState::CanContinue()
{
    return loginSucceed.load();
}
