#pragma once

#include "platform/base/Result.h"
#include "platform/engine/LifeToken.h"
#include "platform/services/LocalSignInState.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::services {

// The local games service of a phone platform: the signed-in player and their achievements are
// kept in a file of the data folder. The set-up calls (debug log, configuration, activation) may
// come from a worker; every other call belongs to the main thread. Every answer comes in a later
// main-thread step, and none after the layer is gone.
class GamesService {
public:
    struct Configuration {
        bool requestServerAuthCode = false;
        bool forceRefresh = false;
    };
    struct Achievement {
        std::string id;
        bool completed = false;
        bool operator==(const Achievement&) const = default;
    };
    struct AchievementDescription {
        std::string id;
        bool completed = false;
        std::int64_t steps = 0;
    };
    using Done = std::function<void(const platform::Result<>&)>;

    static constexpr const char* ANDROID_STATE_FILE = "games_service.json";
    static constexpr const char* PLATFORM_STATE_FILE = "platform_games_service.json";

    // Without a file, `ANDROID_STATE_FILE` of the data folder.
    explicit GamesService(std::filesystem::path stateFile = {});
    ~GamesService();

    void SetDebugLog(bool enabled);
    void Configure(Configuration configuration);
    void Activate();
    bool IsActivated() const;

    // Signs in the player who signed in last time, with no dialog.
    void SignInSilently(Done done);
    void SignIn(Done done);
    bool IsAuthenticated() const { return state.signedIn; }
    void SignOut();

    // The signed-in player's; empty while no one is.
    std::string PlayerId() const;
    std::string LocalUserName() const;
    std::string PlayerPictureUrl() const;
    std::string PlayerEmail() const;
    // A one-use code for the game's server, when configured to request one (a secret).
    std::string ServerAuthCode();
    // Another code without a new sign-in; empty when there is none.
    void GetAnotherServerAuthCode(std::function<void(const std::string&)> done);

    void LoadAchievements(std::function<void(const platform::Result<std::vector<Achievement>>&)> done);
    // A progress of 100 unlocks it.
    void ReportProgress(std::string id, double progress, Done done);
    void IncrementAchievement(std::string id, std::int64_t steps, Done done);
    void LoadAchievementDescriptions(std::function<void(const std::vector<AchievementDescription>&)> done);

    // The test switch: what the next operation that can fail does.
    void SetNextOutcome(NextOutcome outcome) { next = outcome; }
    // The player the next sign-in is, for tests.
    void SetPlayer(LocalPlayer player);
    const LocalSignInState& State() const { return state; }
    // Every progress report of this run that reached the service, in order, as a provider's
    // console lists them.
    const std::vector<std::string>& Reports() const { return reports; }

private:
    NextOutcome TakeOutcome();
    void Save();
    // Fails a call that needs a signed-in player on an active service.
    platform::Result<> Ready(NextOutcome outcome) const;

    std::filesystem::path stateFile;
    LocalSignInState state;
    std::vector<std::string> reports;
    mutable std::mutex setupMutex;
    Configuration configuration;
    bool activated = false;
    bool debugLog = true;
    NextOutcome next = NextOutcome::SUCCEED;
    engine::LifeToken life;
};

} // namespace platform::services
