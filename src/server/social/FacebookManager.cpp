/*
 * Signs the player in through a social network and hands the resulting access token to the account
 * steps of ProviderSignIn. A login runs in stages: the network's own sign-in, then LinkOrSignIn on
 * the game account, then OnAccountSignedIn, which asks for the profile and reports success. The
 * service has to be initialized first, since Login and Logout report false until it is. IsLogged
 * answers from the stored FACEBOOK_SIGNED_IN preference, not from the service.
 */
#include "server/social/FacebookManager.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/Preferences.h"
#include "platform/engine/Bind.h"
#include "platform/services/SocialNetworkService.h"

#include <nlohmann/json.hpp>

using platform::engine::BindToOwner;
using platform::services::SocialNetworkService;
using Key = Preferences::PrefKey;

namespace {

// Follows the keys down nested objects and gives the text at the end, or "" when a step is not an
// object, a key is missing or the value is not a string. With {"picture", "data", "url"} it steps
// into picture, then data, then reads url.
std::string TextAt(const nlohmann::json& json, std::initializer_list<const char*> path)
{
    const nlohmann::json* at = &json;
    for (const char* key : path) {
        if (!at->is_object()) return "";
        const auto found = at->find(key);
        if (found == at->end()) return "";
        at = &*found;
    }
    return at->is_string() ? at->get<std::string>() : "";
}

} // namespace

FacebookManager::FacebookManager(std::shared_ptr<SocialNetworkService> service)
    : service(service ? std::move(service) : std::make_shared<SocialNetworkService>())
{}

FacebookManager::~FacebookManager() = default;

void FacebookManager::Initialize()
{
    // weak_from_this() is empty until a shared_ptr owns the manager, so this cannot move into the
    // constructor.
    service->Init(BindToOwner(weak_from_this(), [this] {
        Log::DebugInfo(std::string("[FacebookManager] Initialized: ") + (service->IsInitialized() ? "yes" : "no"));
    }));
}

bool FacebookManager::IsLogged()
{
    return Core::preferences && Core::preferences->GetBool(Key::FACEBOOK_SIGNED_IN);
}

void FacebookManager::Login(LoginCallback callback, bool)
{
    if (!service->IsInitialized()) {
        Report(callback, false);
        return;
    }
    service->LogInWithReadPermissions({"public_profile", "email"},
        BindToOwner(weak_from_this(), [this, callback](const SocialNetworkService::LoginResult& result) {
            if (result.cancelled || !result.error.empty()) {
                Log::Warning(
                    "[FacebookManager] Sign-in " + (result.cancelled ? std::string("cancelled") : result.error));
                Report(callback, false);
                return;
            }
            const auto credential = Credential::FromSocialAccessToken(result.userId, result.accessToken);
            // Stored as soon as the network accepts the sign-in. If the player then declines an
            // account switch, SignOutAfterDecline clears it through Logout.
            Core::preferences->SetBool(Key::FACEBOOK_SIGNED_IN, true);
            LinkOrSignIn(credential, callback);
        }));
}

void FacebookManager::OnAccountSignedIn(const LoginCallback& callback)
{
    // The profile does not decide the login: a failed query is only logged, and success is
    // reported all the same.
    QueryProfile();
    Report(callback, true);
}

void FacebookManager::QueryProfile()
{
    service->Graph(PROFILE_QUERY, "GET", BindToOwner(weak_from_this(), [](const SocialNetworkService::GraphResult& r) {
        if (!r.error.empty() || r.cancelled || !r.result) {
            Log::DebugInfo(
                "[FacebookManager] Profile query gave nothing: " + (r.cancelled ? std::string("cancelled") : r.error));
            return;
        }
        if (Core::userManager) {
            // A field absent from the answer arrives as an empty text, so an answer without
            // "email" gives "" as the third argument.
            Core::userManager->UpdateUser(TextAt(*r.result, {"name"}), TextAt(*r.result, {"picture", "data", "url"}),
                TextAt(*r.result, {"email"}));
        }
    }));
}

void FacebookManager::Logout(LoginCallback callback)
{
    if (!service->IsInitialized()) {
        Report(callback, false);
        return;
    }
    service->LogOut();
    Core::preferences->SetBool(Key::FACEBOOK_SIGNED_IN, false);
    Report(callback, true);
}

void FacebookManager::UnlockOneTimeAchievement(const std::string&)
{}

void FacebookManager::IncrementAchievementProgress(const std::string&, int)
{}

void FacebookManager::GetAchievements(AchievementsCallback)
{}

ProviderSignIn::SwitchTexts FacebookManager::AccountSwitchTexts() const
{
    return {"facebook_credentials_already_in_use_alert",
        "This Facebook account is already associated with another team. Do you want to log in and play with this "
        "club instead of the one you were using now?"};
}

std::shared_ptr<ISocialNetwork> FacebookManager::OtherProvider() const
{
    return Core::socialManager;
}

void FacebookManager::SignInAfterSwitch(const Credential&, const LoginCallback& callback)
{
    // The refused credential is not reused. The whole login runs again and builds one from its own
    // result.
    Login(callback, true);
}

void FacebookManager::SignOutAfterDecline()
{
    // The callback does nothing because the decline handler in ConfirmAccountSwitch reports to the
    // caller itself.
    Logout([](bool) {});
}
