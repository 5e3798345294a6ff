/*
 * Compares the installed version with two configured ones and decides whether the start-up may go
 * on. A version below the forced one leads to a popup that leaves the completion flag unset, so
 * the wait does not end. A version below the latest one leads to a single suggestion, and every
 * way out of it sets the flag. With nothing to ask, the flag is set at once. The flag is not
 * cleared again here, so setting it twice is harmless.
 */
#include "server/startup/CheckVersionUpdateState.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/GlobalConsts.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizedText.h"
#include "core/util/ApplicationUtils.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Links.h"
#include "platform/engine/Ref.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupManager.h"

#include <algorithm>
#include <cctype>
#include <tuple>
#include <vector>

namespace {

// The views point into the text given to CompareVersions and are valid only as long as that text.
struct VersionPart {
    // A part without digits orders after every part with some.
    bool textOnly = false;
    // The digits without leading zeros, so that a longer one is the larger number.
    std::string_view number;
    std::string_view suffix;

    // The length goes before the digits: 9 is below 10 because one digit is fewer than two, while
    // equal lengths compare correctly as text. No conversion to an integer means that no long
    // number can overflow.
    auto Key() const { return std::tuple(textOnly, number.size(), number, suffix); }
};

// "007b" gives number "7" and suffix "b"; "0" gives an empty number, the same as a missing part.
VersionPart ReadPart(std::string_view text)
{
    std::size_t digits = 0;
    // The cast matters: std::isdigit is undefined for negative values, which a plain char can
    // hold.
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])) != 0) {
        ++digits;
    }
    VersionPart part;
    // An empty part, as after the last dot of "1.2.", is not text and so equals 0.
    part.textOnly = digits == 0 && !text.empty();
    std::string_view number = text.substr(0, digits);
    while (!number.empty() && number.front() == '0') {
        number.remove_prefix(1);
    }
    part.number = number;
    part.suffix = text.substr(digits);
    return part;
}

// Gives at least one part, even for an empty version, and one more for each dot.
std::vector<VersionPart> ReadVersion(std::string_view version)
{
    std::vector<VersionPart> parts;
    while (true) {
        // Without a dot, find gives npos and substr takes all that is left.
        const std::size_t dot = version.find('.');
        parts.push_back(ReadPart(version.substr(0, dot)));
        if (dot == std::string_view::npos) {
            return parts;
        }
        version.remove_prefix(dot + 1);
    }
}

} // namespace

CheckVersionUpdateState::CheckVersionUpdateState()
    : openStorePage([](const std::string& url) {
          if (const auto opened = platform::device::Links::OpenUrl(url); !opened) {
              Log::Warning("[Loading] Cannot open the store page: " + opened.GetError().message);
          }
      })
{}

int CheckVersionUpdateState::CompareVersions(std::string_view a, std::string_view b)
{
    const std::vector<VersionPart> left = ReadVersion(a);
    const std::vector<VersionPart> right = ReadVersion(b);
    // Stands in for the parts the shorter version lacks, so 1.2 equals 1.2.0 and is older than
    // 1.2.1.
    const VersionPart zero;
    for (std::size_t at = 0; at < std::max(left.size(), right.size()); ++at) {
        const auto l = (at < left.size() ? left[at] : zero).Key();
        const auto r = (at < right.size() ? right[at] : zero).Key();
        if (l != r) {
            return l < r ? -1 : 1;
        }
    }
    return 0;
}

void CheckVersionUpdateState::ExecuteState()
{
    // With nothing to compare against, the check is skipped rather than blocking the start-up.
    if (!Core::configuration || !Core::preferences) {
        Log::Warning("[Loading] No configuration to check the version against");
        checkVersionUpdateStateCompleted.store(true);
        return;
    }
    const std::string version = platform::device::AppInfo::Version();
    // The forced version is tested first. With 1.5.0 forced and 1.6.0 latest, 1.4.0 must update,
    // 1.5.0 gets the suggestion and 1.6.0 passes straight through.
    if (CompareVersions(version, Core::configuration->GetForceVersionUpdate()) < 0) {
        Log::DebugInfo("[Loading] Force update");
        ShowForceUpdatePopup();
        return;
    }
    if (CompareVersions(version, Core::configuration->GetLatestVersion()) < 0
        && !Core::preferences->GetBool(Preferences::PrefKey::UPDATE_SUGGESTED)) {
        Log::DebugInfo("[Loading] Suggest update");
        // Stored before the popup opens, so the suggestion counts as made even if the app is
        // closed without an answer.
        Core::preferences->Set(Preferences::PrefKey::UPDATE_SUGGESTED, "1");
        ShowSuggestUpdatePopup();
        return;
    }
    checkVersionUpdateStateCompleted.store(true);
}

bool CheckVersionUpdateState::CanContinue()
{
    return checkVersionUpdateStateCompleted.load();
}

void CheckVersionUpdateState::OpenStorePage()
{
    // A missing address is logged and the caller carries on, so the buttons still do the rest of
    // their work.
    const std::string url = GlobalConsts::ANDROID_APP_URL();
    if (url.empty()) {
        Log::Warning("[Loading] No store page in the settings (\"android_app_url\")");
        return;
    }
    if (openStorePage) {
        openStorePage(url);
    }
}

void CheckVersionUpdateState::ShowForceUpdatePopup()
{
    ShowStartupConfirmation(LocalizedText::Get("force_update_popup_message",
                                "There is a newer version of the game available. Please update to continue"),
        WhileAlive([this] {
            OpenStorePage();
            ApplicationUtils::Minimize();
        }),
        LocalizedText::Get("update_popup_accept_button", "Update"), &ApplicationUtils::Minimize,
        LocalizedText::Get("update_popup_cancel_button", "Quit"), false);
}

void CheckVersionUpdateState::ShowSuggestUpdatePopup()
{
    // The suggestion is optional: whichever way it closes ("Update" after opening the store page,
    // "No thanks", or closed without a button), the start-up goes on rather than wait with nothing
    // on screen.
    if (Core::popupManager) {
        // The popup's behaviour is required as well, since closing without a button is reported
        // through it.
        if (const auto popup = Core::popupManager->InstantiateConfirmationPopup(); popup && popup->popupBehaviour) {
            popup->showDuringTutorial = true;
            // The listener is added before the popup is shown, so no dismissal can be missed.
            popup->popupBehaviour->OnDismissCallback.AddListener(
                weak_from_this(), [this] { checkVersionUpdateStateCompleted.store(true); });
            popup->ShowConfirmation(LocalizedText::Get("update_popup_message",
                                        "There is a newer version of the game available. Please update to continue"),
                WhileAlive([this] {
                    OpenStorePage();
                    checkVersionUpdateStateCompleted.store(true);
                }),
                LocalizedText::Get("update_popup_accept_button", "Update"),
                WhileAlive([this] { checkVersionUpdateStateCompleted.store(true); }),
                LocalizedText::Get("confirmation_popup_cancel_button", "No thanks"), true);
            return;
        }
    }
    Log::Warning("[Loading] No popup to suggest the update with");
    checkVersionUpdateStateCompleted.store(true);
}
