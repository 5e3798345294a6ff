#pragma once

#include <functional>
#include <string>
#include <vector>

// A social-network or games-service sign-in provider. Main thread only; every callback runs on the
// main thread.
class ISocialNetwork {
public:
    using LoginCallback = std::function<void(bool)>;
    struct AchievementDescription {
        std::string id;
        bool completed = false;
    };
    using AchievementsCallback = std::function<void(const std::vector<AchievementDescription>&)>;

    virtual ~ISocialNetwork() = default;
    virtual void Initialize() = 0;
    // Reports true on a signed-in and stored account; `silent` is not used by any provider.
    virtual void Login(LoginCallback callback, bool silent) = 0;
    virtual void Logout(LoginCallback callback) = 0;
    virtual bool IsLogged() = 0;
    virtual void UnlockOneTimeAchievement(const std::string& achievementId) = 0;
    virtual void IncrementAchievementProgress(const std::string& achievementId, int steps) = 0;
    virtual void GetAchievements(AchievementsCallback callback) = 0;
};
