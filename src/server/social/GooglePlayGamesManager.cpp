/*
 * Signs the player in through a games service with a server auth code, and unlocks achievements
 * according to what the service lists as completed. Initialize sets the service up on a worker
 * and, for a player who signed in before, signs in silently and loads the achievements. Login goes
 * from the service's sign-in to LinkOrSignIn and ends in OnAccountSignedIn, which stores the
 * preference. Unlocks requested before the list is loaded wait in a queue that LoadAchievements
 * replays.
 */
#include "server/social/GooglePlayGamesManager.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/Preferences.h"
#include "platform/engine/Application.h"
#include "platform/engine/Bind.h"
#include "platform/engine/TaskPool.h"
#include "platform/services/GamesService.h"

#include <algorithm>

using platform::engine::BindToOwner;
using platform::services::GamesService;
using Key = Preferences::PrefKey;

GooglePlayGamesManager::GooglePlayGamesManager(std::shared_ptr<GamesService> service)
    : service(service ? std::move(service) : std::make_shared<GamesService>())
{}

GooglePlayGamesManager::~GooglePlayGamesManager() = default;

void GooglePlayGamesManager::Initialize()
{
    // `initializing` covers the time while the set-up runs and `*initialized` the time after it,
    // so a repeated call starts no second set-up.
    if (*initialized || initializing) return;
    initializing = true;
    // The worker step captures the two shared pointers and not `this`, so what it uses stays alive
    // even if the manager is destroyed meanwhile. The follow-up step does use members and is
    // therefore passed with the weak reference.
    platform::engine::Application::Current().GetTaskPool().Run(
        [service = service, initialized = initialized] {
            service->SetDebugLog(false);
            service->Configure({.requestServerAuthCode = true, .forceRefresh = false});
            // The flag is set after this call, so true means both configured and activated.
            service->Activate();
            *initialized = true;
        },
        weak_from_this(),
        [this] {
            initializing = false;
            if (!IsLogged()) return;
            service->SignInSilently(BindToOwner(weak_from_this(), [this](const platform::Result<>& signedIn) {
                // A failure is only logged; the two steps below run either way.
                if (!signedIn)
                    Log::Warning("[GooglePlayGamesManager] Silent sign-in failed: " + signedIn.GetError().message);
                UpdateUserFromPlayer();
                LoadAchievements();
            }));
        });
}

bool GooglePlayGamesManager::IsLogged()
{
    // Tells whether the player's last stored choice was to be signed in, not whether the service
    // has a live session.
    return Core::preferences && Core::preferences->GetBool(Key::GOOGLE_PLAY_GAMES_SIGNED_IN);
}

void GooglePlayGamesManager::UpdateUserFromPlayer()
{
    if (Core::userManager) {
        Core::userManager->UpdateUser(service->LocalUserName(), service->PlayerPictureUrl(), service->PlayerEmail());
    }
}

void GooglePlayGamesManager::Login(LoginCallback callback, bool)
{
    service->SignIn(BindToOwner(weak_from_this(), [this, callback](const platform::Result<>& signedIn) {
        if (!signedIn) {
            Log::Warning("[GooglePlayGamesManager] Sign-in failed: " + signedIn.GetError().message);
            Report(callback, false);
            return;
        }
        // The list belongs to the games-service session, not to the game account, so loading it
        // does not wait for the link below.
        LoadAchievements();
        LinkOrSignIn(Credential::FromGamesServerAuthCode(service->PlayerId(), service->ServerAuthCode()), callback);
    }));
}

void GooglePlayGamesManager::OnAccountSignedIn(const LoginCallback& callback)
{
    Core::preferences->SetBool(Key::GOOGLE_PLAY_GAMES_SIGNED_IN, true);
    UpdateUserFromPlayer();
    Report(callback, true);
}

void GooglePlayGamesManager::SignInAfterSwitch(const Credential&, const LoginCallback& callback)
{
    // A server auth code can be exchanged only once, and the refused attempt has used the first,
    // so the switch asks for another.
    service->GetAnotherServerAuthCode(BindToOwner(weak_from_this(), [this, callback](const std::string& code) {
        if (code.empty()) {
            Report(callback, false);
            return;
        }
        // Straight at the cloud service: with no account left, a sign-in brings the other club.
        Core::userManager->Login(
            BindToOwner(weak_from_this(),
                [this, callback](Results result) {
                    // Each result but success becomes UNKNOWN_ERROR, which HandleResult answers
                    // with a plain failure. Passed on as it is, CREDENTIALS_ALREADY_IN_USE would
                    // open the switch popup a second time.
                    const bool ok = result == Results::SIGN_IN_SUCCESS;
                    // Neither of the two possible results makes HandleResult read the credential,
                    // so an empty one is enough.
                    HandleResult(ok ? Results::SIGN_IN_SUCCESS : Results::UNKNOWN_ERROR, {}, callback, true);
                }),
            Credential::FromGamesServerAuthCode(service->PlayerId(), code));
    }));
}

void GooglePlayGamesManager::Logout(LoginCallback callback)
{
    service->SignOut();
    Core::preferences->SetBool(Key::GOOGLE_PLAY_GAMES_SIGNED_IN, false);
    Report(callback, true);
}

void GooglePlayGamesManager::SignOutAfterDecline()
{
    Logout([](bool) {});
}

void GooglePlayGamesManager::LoadAchievements()
{
    service->LoadAchievements(BindToOwner(
        weak_from_this(), [this](const platform::Result<std::vector<GamesService::Achievement>>& achievements) {
            // A failed load leaves the list and the queue as they were, so waiting unlocks stay
            // queued for the next load.
            if (!achievements) {
                Log::Warning("[GooglePlayGamesManager] Achievements not loaded: " + achievements.GetError().message);
                return;
            }
            std::vector<LoadedAchievement> loaded;
            for (const auto& a : *achievements) loaded.push_back({a.id, a.completed});
            // Has to be set before the replay below: without a list, UnlockOneTimeAchievement
            // would put each id back into the queue.
            loadedAchievements = std::move(loaded);
            // The queue is emptied into a local first, because the loop calls a method that can
            // append to the member. With {"a", "b"} queued and "a" already completed, only "b" is
            // reported.
            auto queued = std::move(oneTimeAchievementsQueued);
            oneTimeAchievementsQueued.clear();
            for (const auto& id : queued) UnlockOneTimeAchievement(id);
        }));
}

void GooglePlayGamesManager::UnlockOneTimeAchievement(const std::string& achievementId)
{
    if (achievementId.empty()) return;
    if (!loadedAchievements) {
        oneTimeAchievementsQueued.push_back(achievementId);
        return;
    }
    // Only an entry marked completed stops the report; an id that is not in the list is still
    // sent.
    const auto found = std::ranges::find(*loadedAchievements, achievementId, &LoadedAchievement::id);
    if (found != loadedAchievements->end() && found->completed) return;
    ReportUnlock(achievementId);
}

void GooglePlayGamesManager::ReportUnlock(const std::string& achievementId)
{
    // Captures the id by value and nothing of the manager, so this callback needs no binding to
    // the owner.
    service->ReportProgress(achievementId, 100.0, [achievementId](const platform::Result<>& done) {
        Log::DebugInfo("[GooglePlayGamesManager] Unlock " + achievementId + ": "
            + (done ? std::string("reported") : done.GetError().message));
    });
}

void GooglePlayGamesManager::IncrementAchievementProgress(const std::string& achievementId, int steps)
{
    // Goes straight to the service: unlike an unlock, an increment is neither queued before the
    // load nor checked against the list.
    service->IncrementAchievement(achievementId, steps, [achievementId](const platform::Result<>& done) {
        if (!done)
            Log::Warning("[GooglePlayGamesManager] Increment " + achievementId + " failed: " + done.GetError().message);
    });
}

void GooglePlayGamesManager::GetAchievements(AchievementsCallback callback)
{
    service->LoadAchievementDescriptions(BindToOwner(
        weak_from_this(), [callback](const std::vector<GamesService::AchievementDescription>& descriptions) {
            std::vector<AchievementDescription> list;
            for (const auto& d : descriptions) list.push_back({d.id, d.completed});
            if (callback) callback(list);
        }));
}

ProviderSignIn::SwitchTexts GooglePlayGamesManager::AccountSwitchTexts() const
{
    return {"google_play_credentials_already_in_use_alert",
        "This Google account is already associated with another team. Do you want to log in and play with this club "
        "instead of the one you were using now?"};
}

std::shared_ptr<ISocialNetwork> GooglePlayGamesManager::OtherProvider() const
{
    return Core::facebookManager;
}
