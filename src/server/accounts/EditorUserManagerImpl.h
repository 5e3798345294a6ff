#pragma once

#include "server/accounts/UserManager.h"

#include <functional>
#include <optional>
#include <string>

// The account of a development run: every sign-in is the one development account of the settings
// file, and nothing is linked, unlinked or deleted. Development builds only.
class EditorUserManagerImpl final : public UserManagerImpl {
public:
    // The development account, from the settings file; no value has a default.
    struct DevelopmentAccount {
        std::string email;
        std::string password;
        std::string displayName;
        std::string pictureUrl;
    };

    // The account of the settings file, when it names one ("development_account_email").
    static std::optional<DevelopmentAccount> FromSettings();

    explicit EditorUserManagerImpl(DevelopmentAccount account, AuthFactory open = {});

    void LoginWithAnonymousUser(ResultCallback callback) override;
    void Login(ResultCallback callback, Credential credential) override;
    void LinkProvider(ResultCallback callback, Credential credential) override;
    void UnlinkProvider(ResultCallback callback, std::string providerId) override;
    void DeleteUser(ResultCallback callback) override;
    void UpdateUser(std::string displayName, std::string photoUrl, std::string email) override;
    void Logout() override;
    bool IsAnonymous() override;
    bool ExistsUser() override;
    bool HasProvider() override;
    std::string GetUsername() override;
    std::string GetPictureUrl() override;

    // Called with true, once, when a signed-in account signs out.
    std::function<void(bool)> LogoutCompleted;

protected:
    bool NamesCrashReportUser() const override { return false; }

private:
    void LoginForEditor(ResultCallback callback);

    DevelopmentAccount account;
};
