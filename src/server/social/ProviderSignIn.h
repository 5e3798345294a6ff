#pragma once

#include "server/accounts/UserManager.h"
#include "server/social/ISocialNetwork.h"

#include <memory>
#include <string>

// What the three providers share once they hold a credential: whether to link it or sign in with
// it, and what each result of the user manager leads to, the account switch included.
class ProviderSignIn : public ISocialNetwork, public std::enable_shared_from_this<ProviderSignIn> {
public:
    using Credential = platform::services::AuthCredential;
    using Results = UserManagerResult::Results;

    // The provider id of this provider's last link on the current account, found by `marker`;
    // empty (with a warning) without an account or without such a link.
    static std::string FindProviderLink(const std::string& marker);

protected:
    struct SwitchTexts {
        const char* messageKey;
        const char* messageDefault;
    };

    // Links the credential to an anonymous account or one without this provider's link; signs
    // in with it otherwise.
    void LinkOrSignIn(const Credential& credential, const LoginCallback& callback);
    void HandleResult(Results result, const Credential& credential, const LoginCallback& callback, bool relinked);

    virtual const char* Tag() const = 0;
    virtual const char* ProviderMarker() const = 0;
    virtual SwitchTexts AccountSwitchTexts() const = 0;
    // The account step succeeded.
    virtual void OnAccountSignedIn(const LoginCallback& callback) = 0;
    // The provider signed out of after an accepted switch, when the account was not anonymous.
    virtual std::shared_ptr<ISocialNetwork> OtherProvider() const = 0;
    // The sign-in after an accepted switch, with no cloud account left.
    virtual void SignInAfterSwitch(const Credential& credential, const LoginCallback& callback) = 0;
    // A declined switch.
    virtual void SignOutAfterDecline() = 0;

    static void Report(const LoginCallback& callback, bool success);

private:
    void ConfirmAccountSwitch(const Credential& credential, const LoginCallback& callback);
};
