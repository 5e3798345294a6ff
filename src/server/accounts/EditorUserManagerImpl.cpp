/*
 * Signs in with a single development account taken from the client settings, whatever kind of
 * login is asked for. Both login methods end in LoginForEditor, and the credential passed to Login
 * is ignored. Name and picture come from that account, while linking, unlinking, deleting and
 * updating do nothing and do not call back.
 */
#include "server/accounts/EditorUserManagerImpl.h"

#include "core/log/Log.h"
#include "core/settings/ClientSettings.h"
#include "platform/engine/Bind.h"

using Results = UserManagerResult::Results;

std::optional<EditorUserManagerImpl::DevelopmentAccount> EditorUserManagerImpl::FromSettings()
{
    const ClientSettings settings = ClientSettings::Load();
    DevelopmentAccount account{settings.GetText("development_account_email"),
        settings.GetText("development_account_password"), settings.GetText("development_account_name"),
        settings.GetText("development_account_picture")};
    // The email alone decides whether an account is configured; the other settings are passed on
    // as read.
    if (account.email.empty()) {
        return std::nullopt;
    }
    return account;
}

EditorUserManagerImpl::EditorUserManagerImpl(DevelopmentAccount account, AuthFactory open)
    : UserManagerImpl(std::move(open)), account(std::move(account))
{}

void EditorUserManagerImpl::LoginWithAnonymousUser(ResultCallback callback)
{
    LoginForEditor(std::move(callback));
}

void EditorUserManagerImpl::Login(ResultCallback callback, Credential)
{
    LoginForEditor(std::move(callback));
}

void EditorUserManagerImpl::LoginForEditor(ResultCallback callback)
{
    // The lambda uses this, so it is bound through a weak reference, which does not keep the
    // manager alive while the sign-in is pending.
    Auth().SignInWithEmailAndPassword(account.email, account.password,
        platform::engine::BindToOwner(weak_from_this(), [this, callback](const platform::Result<CloudUser>& user) {
            if (!user) {
                Log::Warning("[EditorUserManagerImpl] Sign in with the development account was canceled or "
                             "encountered an error: "
                    + user.GetError().message);
                if (callback) callback(Results::UNKNOWN_ERROR);
                return;
            }
            // On success the callback is not called here but handed on together with the result to
            // report.
            SaveThenReport(*user, callback, Results::SIGN_IN_SUCCESS);
        }));
}

void EditorUserManagerImpl::LinkProvider(ResultCallback, Credential)
{}

void EditorUserManagerImpl::UnlinkProvider(ResultCallback, std::string)
{}

void EditorUserManagerImpl::DeleteUser(ResultCallback)
{}

void EditorUserManagerImpl::UpdateUser(std::string, std::string, std::string)
{}

void EditorUserManagerImpl::Logout()
{
    // Read before the base class logs out, since the current user may be gone afterwards.
    const bool signedIn = Auth().CurrentUser().has_value();
    UserManagerImpl::Logout();
    // The exchange empties LogoutCompleted before the call, so it runs once and a handler set from
    // inside it is kept. Without a signed-in user it stays in place.
    if (auto completed = signedIn ? std::exchange(LogoutCompleted, nullptr) : nullptr) {
        completed(true);
    }
}

bool EditorUserManagerImpl::IsAnonymous()
{
    const auto& current = Auth().CurrentUser();
    return IsLogged() && current && current->isAnonymous;
}

bool EditorUserManagerImpl::ExistsUser()
{
    return true;
}

bool EditorUserManagerImpl::HasProvider()
{
    return true;
}

std::string EditorUserManagerImpl::GetUsername()
{
    // Taken from the settings, so it is available before any sign-in.
    return account.displayName;
}

std::string EditorUserManagerImpl::GetPictureUrl()
{
    return account.pictureUrl;
}
