#pragma once

#include "platform/engine/LifeToken.h"
#include "platform/services/IAuthBackend.h"
#include "platform/services/ICloudAuth.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace platform::storage {
class ICredentialStore;
}

namespace platform::services {

class LocalAuthBackend;

// The one client of cloud sign-in, over a REST back end or the local layer. It keeps the session:
// the account (in a state file of the data folder, so it survives restarts), the refresh token
// (in the protected credential store only) and the ID token (in memory, refreshed when it has
// expired).
class CloudAuth final : public ICloudAuth {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // `session` names the state file and the stored secret, so two back ends never share one.
    CloudAuth(std::unique_ptr<IAuthBackend> backend, std::shared_ptr<storage::ICredentialStore> tokens,
        std::filesystem::path dataFolder, std::string session, Clock clock = std::chrono::system_clock::now);
    ~CloudAuth() override;
    CloudAuth(const CloudAuth&) = delete;
    CloudAuth& operator=(const CloudAuth&) = delete;

    // The REST client at `authUrl`, or, when it is empty, the local layer in the data folder.
    static std::unique_ptr<CloudAuth> Open(const std::string& authUrl, const std::filesystem::path& dataFolder,
        std::shared_ptr<storage::ICredentialStore> tokens);

    static std::string RefreshTokenName(const std::string& session);
    std::filesystem::path StateFile() const { return stateFile; }

    const std::optional<CloudUser>& CurrentUser() const override { return user; }
    void SignInAnonymously(UserCallback done) override;
    void SignInWithCredential(AuthCredential credential, UserCallback done) override;
    void SignInWithEmailAndPassword(std::string email, std::string password, UserCallback done) override;
    void LinkWithCredential(AuthCredential credential, UserCallback done) override;
    void Unlink(std::string providerId, UserCallback done) override;
    void UpdateProfile(ProfileChange change, DoneCallback done) override;
    void UpdateEmail(std::string email, DoneCallback done) override;
    void Reload(DoneCallback done) override;
    void DeleteUser(DoneCallback done) override;
    void SignOut() override;
    void GetIdToken(bool forceRefresh, TokenCallback done) override;
    void AddStateListener(engine::Owner owner, Notice notice) override;
    void AddTokenListener(engine::Owner owner, Notice notice) override;
    void CredentialFromPlatformGamesSignIn(
        std::string playerId, std::string signature, CredentialCallback done) override;

    // The state file's text: the account it names, if any.
    static std::optional<CloudUser> ParseStateFile(std::string_view text);

private:
    struct Listener {
        engine::Owner owner;
        Notice notice;
    };
    using AnswerCallback = std::function<void(platform::Result<AuthAnswer>)>;

    void Run(AuthRequest request, AnswerCallback then);
    // Cancelled at once when the session of `started` is over.
    void Run(AuthRequest request, AnswerCallback then, std::uint64_t started);
    void SignIn(AuthRequest request, UserCallback done);
    // Runs `request` with the current ID token, refreshed first when needed.
    void RunWithToken(AuthRequest request, AnswerCallback then);
    platform::Result<CloudUser> ApplySession(const AuthAnswer& answer);
    platform::Result<CloudUser> ApplyUser(const AuthAnswer& answer);
    void FinishRefresh(const platform::Result<AuthAnswer>& answer);
    void ClearSession();
    // Answers of operations under way are dropped, and callers waiting for a token told so.
    void CancelPending();
    void SaveUser();
    static void Notify(std::vector<Listener>& listeners);

    std::unique_ptr<IAuthBackend> backend;
    std::shared_ptr<storage::ICredentialStore> tokens;
    std::filesystem::path stateFile;
    std::string refreshTokenName;
    Clock clock;

    std::optional<CloudUser> user;
    std::string refreshToken;
    std::string idToken;
    std::chrono::system_clock::time_point idTokenExpiry;
    // A sign-out or another account starts a new generation; answers of an older one are cancelled.
    std::uint64_t generation = 0;
    bool refreshing = false;
    std::vector<TokenCallback> waitingForToken;
    std::vector<Listener> stateListeners;
    std::vector<Listener> tokenListeners;
    engine::LifeToken life;
};

} // namespace platform::services
