#pragma once

#include "core/events/Subscription.h"
#include "platform/base/Result.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Toggle;
}
namespace EventSystems {
struct LanguageUpdated;
} // namespace EventSystems
class LanguagesDropdownController;

// The settings screen: language, the four switches, sign-in entries, sign-out, defaults and the
// manager, privacy and terms buttons. Every change is stored at once and applied where it must.
class SettingsManager : public platform::engine::Component {
public:
    using LinkOpener = std::function<platform::Result<>(std::string_view)>;

    platform::engine::Ref<LanguagesDropdownController> languageDropdown;
    platform::engine::Ref<platform::gui::Toggle> notifiactionsToggle;
    platform::engine::Ref<platform::gui::Toggle> sfxToggle;
    platform::engine::Ref<platform::gui::Toggle> bgmToggle;
    platform::engine::Ref<platform::gui::Toggle> vibrationToggle;
    platform::engine::Ref<platform::engine::GameObject> googlePlayLoginContainer;
    platform::engine::Ref<platform::engine::GameObject> gameCenterLoginContainer;
    platform::engine::Ref<platform::engine::GameObject> facebookLoginContainer;

    // Opens the manager's profile popup; until the popup factory offers one, whoever places the
    // The device's link opener; tests put a recorder here.
    LinkOpener openLink;

    SettingsManager();

    // Adds the listeners each time it runs; the screen runs it once when it starts.
    void InitUiElements();
    void UpdateUI();
    void ChangeLanguage();
    void ChangeNotificationConfig(bool on);
    void ChangeAudioSfxConfig(bool isOn);
    void ChangeAudioBgmConfig(bool isOn);
    void ChangeVibrationConfig(bool on);
    void LogoutButtonClick();
    void ResetDefaultButton();
    void OpenManagerPopup();
    void OpenPrivacyPolicy();
    void OpenTermsOfService();

protected:
    void Awake() override;
    void Start() override;

private:
    void FindParts();
    // The screen's own texts, each with its English default for a language file without it.
    void RedrawLabels();
    void OnLanguageUpdated(const EventSystems::LanguageUpdated&);
    void Open(const std::string& url);

    EventSystems::Subscription languageUpdated;
};
