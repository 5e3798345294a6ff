#pragma once

#include "platform/engine/LifeToken.h"
#include "platform/services/LocalSignInState.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform::services {

// The local social-network sign-in: the player is a local account kept, with whether they are
// signed in, in "social_network.json" of the data folder. Main thread only; every answer comes
// in a later main-thread step, and none after the layer is gone.
class SocialNetworkService {
public:
    struct LoginResult {
        bool cancelled = false;
        std::string error;
        // A secret: never logged.
        std::string accessToken;
        std::string userId;
    };
    struct GraphResult {
        std::string error;
        bool cancelled = false;
        // The answer's dictionary; null when there is none.
        std::shared_ptr<const nlohmann::json> result;
    };

    // Without a file, the one of the data folder.
    explicit SocialNetworkService(std::filesystem::path stateFile = {});
    ~SocialNetworkService();

    void Init(std::function<void()> done);
    bool IsInitialized() const { return initialized; }
    void LogInWithReadPermissions(std::vector<std::string> permissions, std::function<void(const LoginResult&)> done);
    void LogOut();
    bool IsLoggedIn() const { return state.signedIn; }
    // Answers the player's own node ("/me", with "?fields=" naming what to include) by GET.
    void Graph(std::string path, std::string method, std::function<void(const GraphResult&)> done);

    // The test switch: what the next operation that can fail does.
    void SetNextOutcome(NextOutcome outcome) { next = outcome; }
    // The player the next sign-in is, for tests.
    void SetPlayer(LocalPlayer player);

private:
    NextOutcome TakeOutcome();
    void Save();

    std::filesystem::path stateFile;
    LocalSignInState state;
    bool initialized = false;
    std::vector<std::string> granted;
    NextOutcome next = NextOutcome::SUCCEED;
    engine::LifeToken life;
};

} // namespace platform::services
