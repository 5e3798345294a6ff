/*
 * Plugs a social network into the sign-in flow of ProviderSignIn: the public overrides are the
 * provider interface, and the protected ones are hooks that the base class calls while it links or
 * switches an account. The service is only forward-declared, so users of this header do not pull
 * in its definition.
 */
#pragma once

#include "server/social/ProviderSignIn.h"

#include <memory>

namespace platform::services {
class SocialNetworkService;
}

// The social-network sign-in provider.
class FacebookManager final : public ProviderSignIn {
public:
    // Without a service, the local one of the data folder.
    explicit FacebookManager(std::shared_ptr<platform::services::SocialNetworkService> service = {});
    ~FacebookManager() override;

    void Initialize() override;
    void Login(LoginCallback callback, bool silent) override;
    void Logout(LoginCallback callback) override;
    bool IsLogged() override;
    void UnlockOneTimeAchievement(const std::string& achievementId) override;
    void IncrementAchievementProgress(const std::string& achievementId, int steps) override;
    void GetAchievements(AchievementsCallback callback) override;

    // Asks for just the values that QueryProfile stores. A field added here also needs a TextAt
    // read there.
    static constexpr const char* PROFILE_QUERY = "/me?fields=picture.width(256){url},name,email";

protected:
    const char* Tag() const override { return "FacebookManager"; }
    // Searched for as a substring of the account's provider ids, so "facebook" matches
    // "facebook.com".
    const char* ProviderMarker() const override { return "facebook"; }
    SwitchTexts AccountSwitchTexts() const override;
    void OnAccountSignedIn(const LoginCallback& callback) override;
    std::shared_ptr<ISocialNetwork> OtherProvider() const override;
    void SignInAfterSwitch(const Credential& credential, const LoginCallback& callback) override;
    void SignOutAfterDecline() override;

private:
    void QueryProfile();

    std::shared_ptr<platform::services::SocialNetworkService> service;
};
