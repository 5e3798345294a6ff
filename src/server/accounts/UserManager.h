#pragma once

#include "platform/engine/Bind.h"
#include "platform/services/AuthCredential.h"
#include "platform/services/CloudUser.h"
#include "platform/services/ICloudAuth.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class ManagerInteractor;

namespace UserManagerResult {
enum class Results : int {
    SIGN_IN_SUCCESS = 0,
    LINK_ACCOUNT_SUCCESS = 1,
    UNLINK_SUCCESS = 2,
    SIGN_IN_ERROR = 3,
    SIGN_OUT_SUCCESS = 4,
    TOKEN_REFRESHED = 5,
    UNKNOWN_ERROR = 6,
    INVALID_CREDENTIALS = 7,
    CREDENTIALS_ALREADY_IN_USE = 8,
    USER_DISABLED = 9,
    USER_NOT_FOUND = 10,
    USER_DELETE_SUCCESS = 11,
};
}

// The player's cloud account. Main thread only; every callback runs in a later main-thread step.
class IUserManager {
public:
    using ResultCallback = std::function<void(UserManagerResult::Results)>;
    using Credential = platform::services::AuthCredential;
    using CloudUser = platform::services::CloudUser;

    virtual ~IUserManager() = default;
    virtual void Initialize() = 0;
    virtual void LoginWithAnonymousUser(ResultCallback callback) = 0;
    virtual void LinkProvider(ResultCallback callback, Credential credential) = 0;
    virtual void UnlinkProvider(ResultCallback callback, std::string providerId) = 0;
    virtual void Login(ResultCallback callback, Credential credential) = 0;
    virtual void RefreshAuthToken(ResultCallback callback) = 0;
    virtual void DeleteUser(ResultCallback callback) = 0;
    virtual void UpdateUser(std::string displayName, std::string photoUrl, std::string email) = 0;
    virtual void Logout() = 0;
    virtual bool IsLogged() = 0;
    virtual bool IsAnonymous() = 0;
    virtual bool ExistsUser() = 0;
    virtual bool HasProvider() = 0;
    virtual std::string GetUsername() = 0;
    virtual std::string GetPictureUrl() = 0;
    virtual void SaveUserToPreferences(
        const std::optional<CloudUser>& user, std::function<void(bool)> tokenRefreshed = {})
        = 0;
};

class UserManagerImpl : public IUserManager, public std::enable_shared_from_this<UserManagerImpl> {
public:
    using AuthFactory = std::function<std::shared_ptr<platform::services::ICloudAuth>()>;

    // Without a factory the service opens at the settings' "auth_url" (the local layer without one).
    explicit UserManagerImpl(AuthFactory open = {});
    ~UserManagerImpl() override;

    void Initialize() override;
    void LoginWithAnonymousUser(ResultCallback callback) override;
    void LinkProvider(ResultCallback callback, Credential credential) override;
    void UnlinkProvider(ResultCallback callback, std::string providerId) override;
    void Login(ResultCallback callback, Credential credential) override;
    void RefreshAuthToken(ResultCallback callback) override;
    void DeleteUser(ResultCallback callback) override;
    void UpdateUser(std::string displayName, std::string photoUrl, std::string email) override;
    void Logout() override;
    bool IsLogged() override;
    bool IsAnonymous() override;
    bool ExistsUser() override;
    bool HasProvider() override;
    std::string GetUsername() override;
    std::string GetPictureUrl() override;
    void SaveUserToPreferences(
        const std::optional<CloudUser>& user, std::function<void(bool)> tokenRefreshed = {}) override;

    // A provider's sign-in: links (a sign-in without an account) and, when the account is not found,
    // tries once more; `done` hears whether the player is now signed in under the credential.
    void SignInWithProvider(Credential credential, std::function<void(bool, UserManagerResult::Results)> done);

    static UserManagerResult::Results MapSignInFailure(const platform::Error& error);

protected:
    // Whether a signed-in account becomes the crash reports' user.
    virtual bool NamesCrashReportUser() const { return true; }
    // Saves `user`, then reports `success` once its token is stored, or UNKNOWN_ERROR without one.
    void SaveThenReport(const CloudUser& user, ResultCallback callback, UserManagerResult::Results success);
    platform::services::ICloudAuth& Auth();

private:
    void OnStateChanged();
    void OnTokenChanged();
    void SendManagerUpdate(const std::string& displayName, const std::string& photoUrl, const std::string& email);

    AuthFactory open;
    std::shared_ptr<platform::services::ICloudAuth> auth;
    std::unique_ptr<ManagerInteractor> managerInteractor;
};
