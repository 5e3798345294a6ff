/*
 * Signs the player in through a platform games service and turns the player id and server auth
 * code into a credential for the game account. Login asks the service to sign in where needed,
 * then goes through CredentialStep to the base class's LinkOrSignIn, which comes back to
 * OnAccountSignedIn on success. The credential source is replaceable through the constructor.
 * Being logged in takes both an authenticated service and the stored GAME_CENTER_SIGNED_IN
 * preference.
 */
#include "server/social/GameCenterManager.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/Preferences.h"
#include "platform/engine/Bind.h"
#include "platform/engine/MainThread.h"
#include "platform/services/GamesService.h"
#include "platform/storage/UserDataFolder.h"

using platform::engine::BindToOwner;
using platform::services::GamesService;
using Key = Preferences::PrefKey;

namespace {

// The default credential source. It posts its answer instead of calling back before it returns,
// and gives a failed result if either text is empty: a player id with an empty signature is
// refused.
void LaterCredential(std::string playerId, std::string signature, GameCenterManager::CredentialCallback done)
{
    // The lambda is mutable because it moves both texts out of itself into the credential, so it
    // is meant to run once.
    platform::engine::MainThread::Post([playerId = std::move(playerId), signature = std::move(signature),
                                           done = std::move(done)]() mutable {
        if (playerId.empty() || signature.empty()) {
            done(platform::Result<platform::services::AuthCredential>::Fail("the games service gave no signed player"));
            return;
        }
        done(platform::services::AuthCredential::FromPlatformGamesSignIn(std::move(playerId), std::move(signature)));
    });
}

} // namespace

GameCenterManager::GameCenterManager(std::shared_ptr<GamesService> service, CredentialSource credentials)
    : service(service
            ? std::move(service)
            : std::make_shared<GamesService>(platform::storage::UserDataFolder() / GamesService::PLATFORM_STATE_FILE)),
      credentials(credentials ? std::move(credentials) : CredentialSource(LaterCredential))
{
    // The other platform's service has nothing to configure.
    this->service->Configure({.requestServerAuthCode = true, .forceRefresh = false});
    // The service is configured before it is activated. `this->` matters in this body: the
    // parameter of the same name hides the member and may already have been moved from.
    this->service->Activate();
}

GameCenterManager::~GameCenterManager() = default;

void GameCenterManager::Initialize()
{
    // Only a player who signed in before is signed in at start; for others the service is not
    // asked.
    if (!Core::preferences || !Core::preferences->GetBool(Key::GAME_CENTER_SIGNED_IN)) return;
    service->SignIn(BindToOwner(weak_from_this(), [this](const platform::Result<>&) {
        if (Core::userManager) Core::userManager->UpdateUser(service->LocalUserName(), "", "");
    }));
}

bool GameCenterManager::IsLogged()
{
    // The preference alone is not enough: it can be set from an earlier session while the service
    // has not authenticated yet.
    return service->IsAuthenticated() && Core::preferences && Core::preferences->GetBool(Key::GAME_CENTER_SIGNED_IN);
}

void GameCenterManager::Login(LoginCallback callback, bool)
{
    // The service is asked to sign in only when its state holds a player and IsLogged is false.
    // Otherwise the flow goes straight to the credential.
    if (!service->State().player || IsLogged()) {
        CredentialStep(callback);
        return;
    }
    service->SignIn(BindToOwner(weak_from_this(), [this, callback](const platform::Result<>& signedIn) {
        if (!signedIn) {
            Log::Warning("[GameCenterManager] Sign-in failed: " + signedIn.GetError().message);
            Report(callback, false);
            return;
        }
        CredentialStep(callback);
    }));
}

void GameCenterManager::CredentialStep(const LoginCallback& callback)
{
    // The server auth code is passed as the source's `signature`.
    credentials(service->PlayerId(), service->ServerAuthCode(),
        BindToOwner(weak_from_this(), [this, callback](const platform::Result<Credential>& credential) {
            // The result holds a credential only on success, so this check has to come before the
            // dereference below.
            if (!credential) {
                Log::Warning("[GameCenterManager] No credential: " + credential.GetError().message);
                Report(callback, false);
                return;
            }
            LinkOrSignIn(*credential, callback);
        }));
}

void GameCenterManager::OnAccountSignedIn(const LoginCallback& callback)
{
    // Set once the game account has accepted the credential, so a failed link or a declined switch
    // does not set it.
    Core::preferences->SetBool(Key::GAME_CENTER_SIGNED_IN, true);
    if (Core::userManager) Core::userManager->UpdateUser(service->LocalUserName(), "", "");
    Report(callback, true);
}

void GameCenterManager::SignInAfterSwitch(const Credential&, const LoginCallback& callback)
{
    // Logs in again to get a new credential instead of reusing the refused one.
    Login(callback, true);
}

void GameCenterManager::Logout(LoginCallback)
{}

void GameCenterManager::UnlockOneTimeAchievement(const std::string& achievementId)
{
    // An achievement name without an id in the settings gives an empty id, which stops here before
    // it reaches the service.
    if (achievementId.empty()) return;
    service->ReportProgress(achievementId, 100.0, [achievementId](const platform::Result<>& done) {
        Log::Warning("[GameCenterManager] Unlock " + achievementId + ": "
            + (done ? std::string("reported") : done.GetError().message));
    });
}

void GameCenterManager::IncrementAchievementProgress(const std::string&, int)
{}

void GameCenterManager::GetAchievements(AchievementsCallback callback)
{
    service->LoadAchievementDescriptions(BindToOwner(
        weak_from_this(), [callback](const std::vector<GamesService::AchievementDescription>& descriptions) {
            std::vector<AchievementDescription> list;
            // Copied into the interface's own type, so callers do not depend on the GamesService
            // types.
            for (const auto& d : descriptions) list.push_back({d.id, d.completed});
            if (callback) callback(list);
        }));
}

ProviderSignIn::SwitchTexts GameCenterManager::AccountSwitchTexts() const
{
    return {"game_center_credentials_already_in_use_alert",
        "This Game Center account is already associated with another team. Do you want to log in and play with this "
        "club instead of the one you were using now?"};
}

std::shared_ptr<ISocialNetwork> GameCenterManager::OtherProvider() const
{
    // The provider that ConfirmAccountSwitch signs out when the player leaves a non-anonymous
    // account.
    return Core::facebookManager;
}
