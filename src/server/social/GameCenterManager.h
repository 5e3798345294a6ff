#pragma once

#include "server/social/ProviderSignIn.h"

#include <functional>
#include <memory>

namespace platform::services {
class GamesService;
}

// The games-service sign-in provider of the other phone platform. Built and tested; the client
// never creates it.
class GameCenterManager final : public ProviderSignIn {
public:
    using CredentialCallback = std::function<void(const platform::Result<Credential>&)>;
    // The cloud service's credential of the platform games-service sign-in; it answers later.
    using CredentialSource = std::function<void(std::string playerId, std::string signature, CredentialCallback)>;

    // Without a service, the local one of the data folder; without a source, one that answers in a
    // later main-thread step as the cloud service does.
    explicit GameCenterManager(
        std::shared_ptr<platform::services::GamesService> service = {}, CredentialSource credentials = {});
    ~GameCenterManager() override;

    void Initialize() override;
    void Login(LoginCallback callback, bool silent) override;
    void Logout(LoginCallback callback) override;
    bool IsLogged() override;
    void UnlockOneTimeAchievement(const std::string& achievementId) override;
    void IncrementAchievementProgress(const std::string& achievementId, int steps) override;
    void GetAchievements(AchievementsCallback callback) override;

protected:
    const char* Tag() const override { return "GameCenterManager"; }
    const char* ProviderMarker() const override { return "apple"; }
    SwitchTexts AccountSwitchTexts() const override;
    void OnAccountSignedIn(const LoginCallback& callback) override;
    std::shared_ptr<ISocialNetwork> OtherProvider() const override;
    void SignInAfterSwitch(const Credential& credential, const LoginCallback& callback) override;
    void SignOutAfterDecline() override {}

private:
    void CredentialStep(const LoginCallback& callback);

    std::shared_ptr<platform::services::GamesService> service;
    CredentialSource credentials;
};
