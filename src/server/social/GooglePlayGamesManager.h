/*
 * Adds to the sign-in hooks of ProviderSignIn the state that a games service needs. An unlock
 * requested while the achievement list is absent goes into the queue; a successful load fills the
 * list and drains the queue. The list and the queue belong to the main thread, while the set-up
 * flag is atomic because a worker writes it.
 */
#pragma once

#include "server/social/ProviderSignIn.h"

#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace platform::services {
class GamesService;
}

// The games-service sign-in provider of the Android build; it also unlocks the achievements.
class GooglePlayGamesManager final : public ProviderSignIn {
public:
    // One achievement as the service reported it at the last successful load.
    struct LoadedAchievement {
        std::string id;
        bool completed = false;
    };

    // Without a service, the local one of the data folder.
    explicit GooglePlayGamesManager(std::shared_ptr<platform::services::GamesService> service = {});
    ~GooglePlayGamesManager() override;

    void Initialize() override;
    void Login(LoginCallback callback, bool silent) override;
    void Logout(LoginCallback callback) override;
    bool IsLogged() override;
    void UnlockOneTimeAchievement(const std::string& achievementId) override;
    void IncrementAchievementProgress(const std::string& achievementId, int steps) override;
    void GetAchievements(AchievementsCallback callback) override;
    // True after a successful load even if the service listed no achievements.
    bool AchievementsLoaded() const { return loadedAchievements.has_value(); }

    // No value means not loaded yet, which makes unlocks wait. An empty list means loaded with
    // nothing completed, which lets them through.
    std::optional<std::vector<LoadedAchievement>> loadedAchievements;
    // Non-empty ids in the order they were requested, replayed from first to last.
    std::deque<std::string> oneTimeAchievementsQueued;
    // Set by the configuration on its worker, hence shared with it.
    std::shared_ptr<std::atomic<bool>> initialized = std::make_shared<std::atomic<bool>>(false);

protected:
    const char* Tag() const override { return "GooglePlayGamesManager"; }
    const char* ProviderMarker() const override { return "google"; }
    SwitchTexts AccountSwitchTexts() const override;
    void OnAccountSignedIn(const LoginCallback& callback) override;
    std::shared_ptr<ISocialNetwork> OtherProvider() const override;
    void SignInAfterSwitch(const Credential& credential, const LoginCallback& callback) override;
    void SignOutAfterDecline() override;

private:
    void LoadAchievements();
    void ReportUnlock(const std::string& achievementId);
    void UpdateUserFromPlayer();

    std::shared_ptr<platform::services::GamesService> service;
    // True from the start of the set-up until its follow-up step. Unlike `initialized`, the worker
    // does not touch it, so a plain bool is enough.
    bool initializing = false;
};
