/*
 * Signs the player in and out through a cloud service and mirrors the account into Core::GameData
 * and the preferences. Auth() opens the service on first use, and Initialize registers the two
 * listeners that copy later account and token changes. A sign-in or link passes through
 * SaveThenReport, which writes the account, requests the ID token and reports success only when
 * one is stored. Callbacks bound to weak_from_this() tie their work to this object's lifetime.
 */
#include "server/accounts/UserManager.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/ClientSettings.h"
#include "core/settings/Preferences.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/CrashReporter.h"
#include "platform/storage/ICredentialStore.h"
#include "platform/storage/UserDataFolder.h"
#include "server/gamedata/GameData.h"
#include "server/manager/ManagerInteractor.h"
#include "squad/models/TeamModel.h"

using platform::engine::BindToOwner;
using platform::services::AuthErrorCode;
using platform::services::AuthErrorCodeOf;
using platform::services::ICloudAuth;
using Results = UserManagerResult::Results;
using Key = Preferences::PrefKey;

namespace {

// Callers may pass an empty callback, and calling an empty std::function would throw
// std::bad_function_call.
void Report(const IUserManager::ResultCallback& callback, Results result)
{
    if (callback) callback(result);
}

} // namespace

UserManagerImpl::UserManagerImpl(AuthFactory open) : open(std::move(open))
{}

UserManagerImpl::~UserManagerImpl() = default;

ICloudAuth& UserManagerImpl::Auth()
{
    // Opening on demand lets a caller skip Initialize. Methods that begin with Auth() may use auth
    // directly afterwards, because it has been set by then.
    if (!auth) Initialize();
    return *auth;
}

void UserManagerImpl::Initialize()
{
    if (open) {
        auth = open();
    } else {
        const auto folder = platform::storage::UserDataFolder();
        std::shared_ptr<platform::storage::ICredentialStore> tokens
            = platform::storage::ICredentialStore::OpenDefault(folder);
        auth = platform::services::CloudAuth::Open(ClientSettings::Load().GetText("auth_url"), folder, tokens);
    }
    // weak_from_this() is empty until a shared_ptr owns this object, so Initialize must not be
    // called from the constructor or on an instance without such an owner.
    auth->AddStateListener(weak_from_this(), [this] { OnStateChanged(); });
    auth->AddTokenListener(weak_from_this(), [this] { OnTokenChanged(); });
    // Called once by hand so that an account the service already holds reaches Core::GameData
    // without waiting for a change.
    OnStateChanged();
}

void UserManagerImpl::OnStateChanged()
{
    const auto& current = auth->CurrentUser();
    auto& stored = Core::GameData->User;
    if (current && NamesCrashReportUser()) {
        platform::services::CrashReporter::SetUserId(current->uid);
    }
    // Compares by value, because stored points to a copy of the account. Two absent accounts also
    // count as the same; a stored account with no current one does not, so the copy is then
    // cleared.
    const bool same = current ? (stored && *stored == *current) : !stored;
    if (same) return;
    if (!current && stored) {
        Log::DebugInfo("[UserManagerImpl] State changed. Signed out " + stored->uid);
    }
    stored = current ? std::make_shared<CloudUser>(*current) : nullptr;
    if (current) Log::DebugInfo("[UserManagerImpl] State changed. Signed in " + current->uid);
}

void UserManagerImpl::OnTokenChanged()
{
    if (!auth->CurrentUser()) return;
    auth->GetIdToken(false, BindToOwner(weak_from_this(), [](const platform::Result<std::string>& token) {
        if (token) {
            Core::preferences->Set(Key::OAUTH_TOKEN, *token);
        } else {
            // A failure here leaves the stored token as it was, whereas SaveUserToPreferences
            // clears it.
            Log::Warning(
                "[UserManagerImpl] Token changed was canceled or encountered an error: " + token.GetError().message);
        }
    }));
}

// Writes the account fields at once, but the token only when its request is answered.
// tokenRefreshed therefore marks the end of that request, not its success: it gets true in both
// cases, and whoever needs the outcome must look at OAUTH_TOKEN.
void UserManagerImpl::SaveUserToPreferences(
    const std::optional<CloudUser>& user, std::function<void(bool)> tokenRefreshed)
{
    Core::GameData->User = user ? std::make_shared<CloudUser>(*user) : nullptr;
    auto& preferences = *Core::preferences;
    preferences.SetBool(Key::IS_REGISTERED_USER, user && !user->isAnonymous);
    preferences.Set(Key::USER_NAME, user ? user->displayName : "");
    preferences.Set(Key::USER_ID, user ? user->uid : "");
    preferences.SetBool(Key::IS_USER_LOGGED, true);
    // Without a user there is no token to request, and tokenRefreshed is not called.
    if (!user) return;
    Auth().GetIdToken(
        false, BindToOwner(weak_from_this(), [tokenRefreshed](const platform::Result<std::string>& token) {
            if (token) {
                Core::preferences->Set(Key::OAUTH_TOKEN, *token);
            } else {
                Log::Warning(
                    "[UserManagerImpl] Token Async was canceled or encountered an error: " + token.GetError().message);
                // Clearing keeps an earlier account's token from standing beside the new user id,
                // and the empty value is what SaveThenReport recognises as a failure.
                Core::preferences->Set(Key::OAUTH_TOKEN, "");
            }
            if (tokenRefreshed) tokenRefreshed(true);
        }));
}

void UserManagerImpl::SaveThenReport(const CloudUser& user, ResultCallback callback, Results success)
{
    // A sign-in without a token would send every later request unauthorised.
    SaveUserToPreferences(user, [callback = std::move(callback), success](bool) {
        // The stored token decides, since the bool is true after a failed request too. For
        // example, a failed request leaves an empty token, which turns SIGN_IN_SUCCESS into
        // UNKNOWN_ERROR.
        const bool hasToken = !Core::preferences->Get(Key::OAUTH_TOKEN).empty();
        if (!hasToken) Log::Warning("[UserManagerImpl] Signed in without an ID token");
        Report(callback, hasToken ? success : Results::UNKNOWN_ERROR);
    });
}

void UserManagerImpl::LoginWithAnonymousUser(ResultCallback callback)
{
    // An account that is already signed in is kept, anonymous or not. It is saved again, which
    // also requests its token, so this path reports through the same check as a new sign-in.
    if (const auto& current = Auth().CurrentUser()) {
        SaveThenReport(*current, std::move(callback), Results::SIGN_IN_SUCCESS);
        return;
    }
    auth->SignInAnonymously(BindToOwner(weak_from_this(), [this, callback](const platform::Result<CloudUser>& user) {
        if (!user) {
            Log::Error("[UserManagerImpl] Sign In Anonymously was canceled or encountered an error: "
                + user.GetError().message);
            Report(callback, Results::UNKNOWN_ERROR);
            return;
        }
        SaveThenReport(*user, callback, Results::SIGN_IN_SUCCESS);
    }));
}

// Turns a service error into a result the caller can act on. An error without a sign-in code
// matches none of the comparisons and ends as UNKNOWN_ERROR, as does a code that is not listed.
Results UserManagerImpl::MapSignInFailure(const platform::Error& error)
{
    const auto code = AuthErrorCodeOf(error);
    Log::Warning(std::string("[UserManagerImpl] ") + (code ? "Cloud sign-in error found: " : "No cloud sign-in error: ")
        + error.message);
    if (code == AuthErrorCode::INVALID_CREDENTIAL) return Results::INVALID_CREDENTIALS;
    if (code == AuthErrorCode::USER_DISABLED) return Results::USER_DISABLED;
    if (code == AuthErrorCode::ACCOUNT_EXISTS_WITH_DIFFERENT_CREDENTIALS) return Results::CREDENTIALS_ALREADY_IN_USE;
    // SignInWithProvider tries again on this result, so folding it into UNKNOWN_ERROR would end
    // its second attempt.
    if (code == AuthErrorCode::USER_NOT_FOUND) return Results::USER_NOT_FOUND;
    Log::Warning("[UserManagerImpl] SignInWithCredentialAsync was canceled or encountered an error: " + error.message);
    return Results::UNKNOWN_ERROR;
}

void UserManagerImpl::Login(ResultCallback callback, Credential credential)
{
    Auth().SignInWithCredential(
        std::move(credential), BindToOwner(weak_from_this(), [this, callback](const platform::Result<CloudUser>& user) {
            if (!user) {
                Report(callback, MapSignInFailure(user.GetError()));
                return;
            }
            SaveThenReport(*user, callback, Results::SIGN_IN_SUCCESS);
        }));
}

// Adds the credential to the signed-in account. With no account it becomes a plain Login, so
// callers must accept SIGN_IN_SUCCESS as well as LINK_ACCOUNT_SUCCESS.
void UserManagerImpl::LinkProvider(ResultCallback callback, Credential credential)
{
    if (!Auth().CurrentUser()) {
        Login(std::move(callback), std::move(credential));
        return;
    }
    auth->LinkWithCredential(
        std::move(credential), BindToOwner(weak_from_this(), [this, callback](const platform::Result<CloudUser>& user) {
            if (user) {
                SaveThenReport(*user, callback, Results::LINK_ACCOUNT_SUCCESS);
            } else if (AuthErrorCodeOf(user.GetError()) == AuthErrorCode::CREDENTIAL_ALREADY_IN_USE) {
                Report(callback, Results::CREDENTIALS_ALREADY_IN_USE);
            } else {
                Log::Error("[UserManagerImpl] LinkAnonymousUserWithCredential was canceled or encountered an error: "
                    + user.GetError().message);
                Report(callback, Results::UNKNOWN_ERROR);
            }
        }));
}

// Runs LinkProvider at most twice. The closure lives in a shared pointer that it also captures,
// which keeps it alive while an answer is pending and lets the callback start it again.
void UserManagerImpl::SignInWithProvider(Credential credential, std::function<void(bool, Results)> done)
{
    auto attempt = std::make_shared<std::function<void(bool)>>();
    *attempt = [this, credential, done, attempt](bool retried) {
        LinkProvider(
            [done, attempt, retried](Results result) {
                const bool ok = result == Results::SIGN_IN_SUCCESS || result == Results::LINK_ACCOUNT_SUCCESS;
                // Only the Login path of LinkProvider yields USER_NOT_FOUND. The first one starts
                // the second attempt without calling done; a second one finds retried true, falls
                // through and is reported with ok false.
                if (result == Results::USER_NOT_FOUND && !retried) {
                    (*attempt)(true);
                    return;
                }
                // Break the cycle before the last report: the closure holds itself.
                auto keep = std::move(*attempt);
                *attempt = nullptr;
                // This lambda holds its own copy of done, so emptying *attempt does not affect it.
                if (done) done(ok, result);
            },
            credential);
    };
    (*attempt)(false);
}

void UserManagerImpl::UnlinkProvider(ResultCallback callback, std::string providerId)
{
    if (!Auth().CurrentUser()) {
        Report(callback, Results::UNKNOWN_ERROR);
        return;
    }
    auth->Unlink(
        std::move(providerId), BindToOwner(weak_from_this(), [this, callback](const platform::Result<CloudUser>& user) {
            if (!user) {
                Log::Error(
                    "[UserManagerImpl] UnlinkAsync was canceled encountered an error: " + user.GetError().message);
                Report(callback, Results::UNKNOWN_ERROR);
                return;
            }
            // The result goes out without waiting for the token request that this save starts,
            // unlike the sign-in paths.
            SaveUserToPreferences(*user);
            Report(callback, Results::UNLINK_SUCCESS);
        }));
}

void UserManagerImpl::RefreshAuthToken(ResultCallback callback)
{
    if (!Auth().CurrentUser()) {
        Report(callback, Results::UNKNOWN_ERROR);
        return;
    }
    auth->GetIdToken(true, BindToOwner(weak_from_this(), [callback](const platform::Result<std::string>& token) {
        // An empty token counts as a failure, so it does not replace the stored one.
        if (!token || token->empty()) {
            Report(callback, Results::UNKNOWN_ERROR);
            Log::Warning("[UserManagerImpl] Token changed was canceled or encountered an error: "
                + (token ? std::string("empty token") : token.GetError().message));
            return;
        }
        Report(callback, Results::TOKEN_REFRESHED);
        Core::preferences->Set(Key::OAUTH_TOKEN, *token);
    }));
}

// Reports the service's answer and writes no preference itself. Without an account there is
// nothing to delete, and the caller gets UNKNOWN_ERROR.
void UserManagerImpl::DeleteUser(ResultCallback callback)
{
    if (!Auth().CurrentUser()) {
        Report(callback, Results::UNKNOWN_ERROR);
        return;
    }
    auth->DeleteUser(BindToOwner(weak_from_this(), [callback](const platform::Result<>& done) {
        if (!done) {
            Log::Warning(
                "[UserManagerImpl] DeleteAsync was canceled or encountered an error: " + done.GetError().message);
            Report(callback, Results::UNKNOWN_ERROR);
            return;
        }
        Report(callback, Results::USER_DELETE_SUCCESS);
    }));
}

// Works as a chain: the email change when an email is given, then the profile change, then the
// manager update. Without an account only the manager update is sent. With an empty email the
// chain begins at the profile.
void UserManagerImpl::UpdateUser(std::string displayName, std::string photoUrl, std::string email)
{
    if (!Auth().CurrentUser()) {
        SendManagerUpdate(displayName, photoUrl, email);
        return;
    }
    platform::services::ProfileChange change;
    change.displayName = displayName;
    // An empty photoUrl leaves the field of the change unset, while displayName is passed on even
    // when empty.
    if (!photoUrl.empty()) change.photoUrl = photoUrl;
    auto applyProfile = [this, change, displayName, photoUrl, email] {
        auth->UpdateProfile(
            change, BindToOwner(weak_from_this(), [this, displayName, photoUrl, email](const platform::Result<>& done) {
                if (done) {
                    // Nothing waits for this reload: its answer is ignored, and the manager update
                    // below is sent whether the profile change succeeded or not.
                    auth->Reload([](const platform::Result<>&) {});
                } else if (done.GetError().code == static_cast<int>(AuthErrorCode::CANCELLED)) {
                    Log::Warning("[UserManagerImpl] UpdateUserProfileAsync was canceled.");
                } else {
                    Log::Warning(
                        "[UserManagerImpl] UpdateUserProfileAsync encountered an error: " + done.GetError().message);
                }
                SendManagerUpdate(displayName, photoUrl, email);
            }));
    };
    if (email.empty()) {
        applyProfile();
        return;
    }
    auth->UpdateEmail(email, BindToOwner(weak_from_this(), [applyProfile](const platform::Result<>& done) {
        if (done) applyProfile();
    }));
}

void UserManagerImpl::SendManagerUpdate(
    const std::string& displayName, const std::string& photoUrl, const std::string& email)
{
    // Uses auth without Auth(), which relies on UpdateUser having called Auth() first. The account
    // may be gone by now, and the uid is then sent empty.
    const auto& current = auth->CurrentUser();
    // Kept so that the answer of the request finds its interactor.
    if (!managerInteractor) managerInteractor = std::make_unique<ManagerInteractor>();
    managerInteractor->StartInteracting();
    managerInteractor->UpdateManagerAfterLogin(displayName, photoUrl, email, current ? current->uid : "");
    managerInteractor->StopInteracting();
}

void UserManagerImpl::Logout()
{
    Core::preferences->SetBool(Key::IS_USER_LOGGED, false);
    // The token of the old account must not authorise the next one's requests.
    Core::preferences->Set(Key::OAUTH_TOKEN, "");
    // The preferences are already cleared at this point, so code that reacts to the sign-out sees
    // the logged-out state.
    if (Auth().CurrentUser()) auth->SignOut();
}

bool UserManagerImpl::IsLogged()
{
    // Answers from the saved flag, not from the service, so it does not open the service and can
    // differ from ExistsUser.
    return Core::preferences->GetBool(Key::IS_USER_LOGGED);
}

bool UserManagerImpl::IsAnonymous()
{
    const auto& current = Auth().CurrentUser();
    // No account also gives false, so false alone does not mean a registered player; ExistsUser
    // tells the two apart.
    return current && current->isAnonymous;
}

bool UserManagerImpl::ExistsUser()
{
    return Auth().CurrentUser().has_value();
}

bool UserManagerImpl::HasProvider()
{
    const auto& current = Auth().CurrentUser();
    return current && !current->providers.empty();
}

std::string UserManagerImpl::GetUsername()
{
    // Falls back from display name to email to team name, and to an empty string without a team.
    // An account with no display name but an email, for example, shows the email.
    if (const auto& current = Auth().CurrentUser()) {
        if (!current->displayName.empty()) return current->displayName;
        if (!current->email.empty()) return current->email;
    }
    const auto& team = Core::GameData ? Core::GameData->Team : nullptr;
    return team ? team->Name : "";
}

std::string UserManagerImpl::GetPictureUrl()
{
    const auto& current = Auth().CurrentUser();
    return current && current->photoUrl ? *current->photoUrl : "";
}
