/*
 * Holds the game-account half of a sign-in, shared by the providers. LinkOrSignIn links a
 * credential to the current account or signs in with it, and HandleResult turns the outcome into
 * success, one retry, a question to the player or a failure. If the credential belongs to another
 * account, ConfirmAccountSwitch asks first, then logs out and lets the provider's
 * SignInAfterSwitch start over. The login callback is handed from stage to stage until one of them
 * ends the attempt.
 */
#include "server/social/ProviderSignIn.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizedText.h"
#include "platform/engine/Bind.h"
#include "server/gamedata/GameData.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupManager.h"

using platform::engine::BindToOwner;

void ProviderSignIn::Report(const LoginCallback& callback, bool success)
{
    // Calling an empty std::function throws, so callbacks are reported through this check.
    if (callback) callback(success);
}

std::string ProviderSignIn::FindProviderLink(const std::string& marker)
{
    const auto user = Core::GameData ? Core::GameData->User : nullptr;
    std::string found;
    if (user) {
        for (const auto& provider : user->providers) {
            // A substring match without a break, so the last match wins: with "password" and
            // "google.com", the marker "google" gives "google.com".
            if (provider.providerId.find(marker) != std::string::npos) found = provider.providerId;
        }
    }
    if (found.empty()) Log::Warning("[ProviderSignIn] No " + marker + " provider link on the current account");
    return found;
}

void ProviderSignIn::LinkOrSignIn(const Credential& credential, const LoginCallback& callback)
{
    if (!Core::userManager) {
        Report(callback, false);
        return;
    }
    auto& users = *Core::userManager;
    // An anonymous account, or one without this provider, gets the credential linked. With no
    // account, or with one that already has the provider, it is a sign-in. The provider lookup,
    // which logs a warning on a miss, is skipped for the first two.
    const bool link = users.ExistsUser() && (users.IsAnonymous() || FindProviderLink(ProviderMarker()).empty());
    // The credential and callback are captured by value, since the references passed in may be
    // gone when the result arrives.
    auto handle = BindToOwner(weak_from_this(),
        [this, credential, callback](Results result) { HandleResult(result, credential, callback, false); });
    if (link) {
        users.LinkProvider(std::move(handle), credential);
    } else {
        users.Login(std::move(handle), credential);
    }
}

void ProviderSignIn::HandleResult(
    Results result, const Credential& credential, const LoginCallback& callback, bool relinked)
{
    switch (result) {
    case Results::SIGN_IN_SUCCESS:
    case Results::LINK_ACCOUNT_SUCCESS:
        OnAccountSignedIn(callback);
        return;
    case Results::CREDENTIALS_ALREADY_IN_USE:
        ConfirmAccountSwitch(credential, callback);
        return;
    case Results::USER_NOT_FOUND:
        // One more link, which without an account is a sign-in; a second miss ends it.
        if (!relinked && Core::userManager) {
            Core::userManager->LinkProvider(
                BindToOwner(weak_from_this(),
                    [this, credential, callback](Results again) { HandleResult(again, credential, callback, true); }),
                credential);
            return;
        }
        Log::Warning(std::string("[") + Tag() + "] The account was not found again");
        break;
    case Results::USER_DISABLED:
        Log::Warning(std::string("[") + Tag() + "] The account is disabled");
        break;
    case Results::USER_DELETE_SUCCESS:
        Log::Warning(std::string("[") + Tag() + "] The account was deleted");
        break;
    default:
        break;
    }
    // Only the cases that break get here. Those that return have passed the callback on, and
    // reporting here too would answer the caller twice.
    Report(callback, false);
}

void ProviderSignIn::ConfirmAccountSwitch(const Credential& credential, const LoginCallback& callback)
{
    auto popup = Core::popupManager ? Core::popupManager->InstantiateConfirmationPopup()
                                    : platform::engine::Ref<ConfirmationPopupController>();
    // Without a popup the player cannot be asked, so the attempt fails and the current account
    // stays.
    if (!popup) {
        Log::Warning(std::string("[") + Tag() + "] No popup to confirm the account switch");
        Report(callback, false);
        return;
    }
    const SwitchTexts texts = AccountSwitchTexts();
    auto accept = BindToOwner(weak_from_this(), [this, credential, callback] {
        auto& users = *Core::userManager;
        // Asked before users.Logout() below, while the account being left is still the current
        // one.
        if (users.ExistsUser() && !users.IsAnonymous()) {
            if (auto other = OtherProvider()) {
                other->Logout([tag = std::string(Tag())](bool done) {
                    Log::DebugInfo("[" + tag + "] Signed out of the other provider: " + (done ? "yes" : "no"));
                });
            }
        }
        // Comes before the new sign-in: with the old account still there, LinkOrSignIn could
        // choose to link again and meet the same conflict.
        users.Logout();
        // Also done before the new sign-in, so that preferences stored by its success are not
        // reset afterwards.
        Core::preferences->ResetDefaultsForTeamRecoveryOnLogin();
        if (Core::popupManager) Core::popupManager->ShowLoadingBlocker("loggin_in_blocker");
        SignInAfterSwitch(credential, callback);
    });
    auto decline = BindToOwner(weak_from_this(), [this, callback] {
        SignOutAfterDecline();
        Report(callback, false);
    });
    // Not cancelable: either answer ends the caller's wait.
    popup->ShowConfirmation(LocalizedText::Get(texts.messageKey, texts.messageDefault), std::move(accept),
        LocalizedText::Get("confirmation_popup_accept_button", "OK"), std::move(decline),
        LocalizedText::Get("confirmation_popup_cancel_button", "Cancel"), false);
}
