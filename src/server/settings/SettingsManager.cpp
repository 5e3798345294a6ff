/*
 * Connects the settings screen's controls to the stored preferences and to the services that act
 * on them. Awake finds the parts, writes the labels and binds the buttons; Start then adds the
 * value listeners and shows the stored state. After that a user's change runs from a listener to
 * one of the Change methods, which stores the value and, for language and sound, passes it on.
 * UpdateUI goes the other way and sets controls without notifying, so the two directions do not
 * trigger each other. Services under Core are tested before use, and a missing one just skips its
 * step.
 */
#include "server/settings/SettingsManager.h"

#include "ui/popups/PopupManager.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizationManager.h"
#include "core/text/LocalizedText.h"
#include "platform/device/Links.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Toggle.h"
#include "platform/gui/Ui.h"
#include "server/accounts/UserManager.h"
#include "server/api/ApiExecutor.h"
#include "server/gamedata/GameData.h"
#include "server/manager/ManagerInteractor.h"
#include "server/manager/ManagerModel.h"
#include "server/settings/LanguagesDropdownController.h"
#include "server/settings/SettingsTemplates.h"
#include "server/sound/SoundManager.h"
#include "server/startup/GameScenes.h"

using PrefKey = Preferences::PrefKey;
namespace ui = platform::gui::ui;

namespace {

// The label of a part, or the part itself when `label` is empty.
struct ScreenText {
    // Path of the object from the screen's root, in the form ui::Part takes.
    const char* part;
    // Joined to `part` with a slash. Use "" for none, not null: RedrawLabels reads its first
    // character.
    const char* label;
    const char* key;
    // Handed to LocalizedText::Get together with the key.
    const char* english;
};

using Screen = SettingsTemplates;
// RedrawLabels walks this whole table, so a new fixed text on the screen needs only a row here.
// Switches and buttons carry their text in a child, while the title and the language caption are
// labels themselves.
constexpr ScreenText SCREEN_TEXTS[] = {
    {Screen::TITLE, "", "settings_title", "Settings"},
    {Screen::LANGUAGE_LABEL, "", "settings_language", "Language"},
    {Screen::PUSH, Screen::SWITCH_LABEL, "settings_push_notifications", "Notifications"},
    {Screen::SFX, Screen::SWITCH_LABEL, "settings_sfx", "Sound effects"},
    {Screen::BGM, Screen::SWITCH_LABEL, "settings_bgm", "Music"},
    {Screen::VIBRATION, Screen::SWITCH_LABEL, "settings_vibration", "Vibration"},
    {Screen::MANAGER, Screen::BUTTON_TEXT, "settings_manager_profile", "Manager profile"},
    {Screen::PRIVACY, Screen::BUTTON_TEXT, "settings_privacy_policy", "Privacy policy"},
    {Screen::TERMS, Screen::BUTTON_TEXT, "settings_terms_of_service", "Terms of service"},
    {Screen::RESET_DEFAULTS, Screen::BUTTON_TEXT, "settings_reset_defaults", "Restore defaults"},
    {Screen::LOGOUT, Screen::BUTTON_TEXT, "settings_logout", "Log out"},
};

} // namespace

// openLink starts as the device's own function and can be replaced before a link is opened. An
// empty one turns the link buttons into no-ops.
SettingsManager::SettingsManager() : openLink(&platform::device::Links::OpenUrl)
{}

void SettingsManager::FindParts()
{
    // Only empty references are looked up, so a part assigned beforehand stays.
    const auto& root = GetGameObject();
    if (!languageDropdown) languageDropdown = ui::Part<LanguagesDropdownController>(root, SettingsTemplates::LANGUAGE);
    if (!notifiactionsToggle) notifiactionsToggle = ui::Part<platform::gui::Toggle>(root, SettingsTemplates::PUSH);
    if (!sfxToggle) sfxToggle = ui::Part<platform::gui::Toggle>(root, SettingsTemplates::SFX);
    if (!bgmToggle) bgmToggle = ui::Part<platform::gui::Toggle>(root, SettingsTemplates::BGM);
    if (!vibrationToggle) vibrationToggle = ui::Part<platform::gui::Toggle>(root, SettingsTemplates::VIBRATION);
    if (!googlePlayLoginContainer) googlePlayLoginContainer = root.Find(SettingsTemplates::GOOGLE_PLAY_LOGIN);
    if (!gameCenterLoginContainer) gameCenterLoginContainer = root.Find(SettingsTemplates::GAME_CENTER_LOGIN);
    if (!facebookLoginContainer) facebookLoginContainer = root.Find(SettingsTemplates::FACEBOOK_LOGIN);
}

void SettingsManager::Awake()
{
    // Has to come first: the login containers are used further down, and Start relies on the
    // dropdown and the switches.
    FindParts();
    if (Core::events) {
        languageUpdated = Core::events->Subscribe(EventSystems::Callback<&SettingsManager::OnLanguageUpdated>(this));
    }
    RedrawLabels();
    // Whatever state the template gave the login rows, the screen starts with Google Play and
    // Facebook shown and Game Center hidden.
    if (googlePlayLoginContainer) googlePlayLoginContainer->SetActive(true);
    if (facebookLoginContainer) facebookLoginContainer->SetActive(true);
    if (gameCenterLoginContainer) gameCenterLoginContainer->SetActive(false);

    // A path without a button is skipped. `action` is captured by value because the parameter ends
    // with the call to bind, while the listener stays.
    const auto bind = [this](const char* path, void (SettingsManager::*action)()) {
        if (auto button = ui::Part<platform::gui::Button>(GetGameObject(), path)) {
            button->onClick.AddListener(this, [this, action] { (this->*action)(); });
        }
    };
    bind(SettingsTemplates::LOGOUT, &SettingsManager::LogoutButtonClick);
    bind(SettingsTemplates::RESET_DEFAULTS, &SettingsManager::ResetDefaultButton);
    bind(SettingsTemplates::MANAGER, &SettingsManager::OpenManagerPopup);
    bind(SettingsTemplates::PRIVACY, &SettingsManager::OpenPrivacyPolicy);
    bind(SettingsTemplates::TERMS, &SettingsManager::OpenTermsOfService);
}

void SettingsManager::Start()
{
    InitUiElements();
}

void SettingsManager::OnLanguageUpdated(const EventSystems::LanguageUpdated&)
{
    RedrawLabels();
}

void SettingsManager::RedrawLabels()
{
    for (const ScreenText& text : SCREEN_TEXTS) {
        // A row with a label gives a path such as SFX + "/" + SWITCH_LABEL; a row with an empty
        // label uses `part` alone.
        const std::string path = *text.label ? std::string(text.part) + "/" + text.label : text.part;
        if (auto label = ui::Part<platform::gui::Label>(GetGameObject(), path)) {
            label->SetText(LocalizedText::Get(text.key, text.english));
        }
    }
}

void SettingsManager::InitUiElements()
{
    // The position passed in is ignored, because ChangeLanguage reads the dropdown's current value
    // itself.
    if (languageDropdown) languageDropdown->onValueChanged.AddListener(this, [this](int) { ChangeLanguage(); });
    if (notifiactionsToggle) {
        notifiactionsToggle->onValueChanged.AddListener(this, [this](bool on) { ChangeNotificationConfig(on); });
    }
    if (sfxToggle) sfxToggle->onValueChanged.AddListener(this, [this](bool on) { ChangeAudioSfxConfig(on); });
    if (bgmToggle) bgmToggle->onValueChanged.AddListener(this, [this](bool on) { ChangeAudioBgmConfig(on); });
    if (vibrationToggle) {
        vibrationToggle->onValueChanged.AddListener(this, [this](bool on) { ChangeVibrationConfig(on); });
    }
    // Puts the stored values on the controls, so the settings are right as soon as the screen
    // starts.
    UpdateUI();
}

void SettingsManager::UpdateUI()
{
    // Placed before the preferences check, since the picker can be filled without them. Reload
    // returns before the options are there; they and the selection follow when the sort is done.
    if (languageDropdown) languageDropdown->Reload();
    if (!Core::preferences) return;
    // Shown without telling the listeners: showing a stored value is not a change.
    const auto show = [](const platform::engine::Ref<platform::gui::Toggle>& toggle, PrefKey key) {
        if (toggle) toggle->SetIsOnWithoutNotify(Core::preferences->GetBool(key));
    };
    show(notifiactionsToggle, PrefKey::PUSH_NOTIFICATIONS);
    show(sfxToggle, PrefKey::SOUND_SFX_ENABLED);
    show(bgmToggle, PrefKey::SOUND_BGM_ENABLED);
    show(vibrationToggle, PrefKey::VIBRATION_ENABLED);
}

void SettingsManager::ChangeLanguage()
{
    if (!languageDropdown) return;
    // The dropdown gives a position, and the key behind it is the language code. While the options
    // are still being sorted there is no key, and nothing is changed.
    const auto isoKey = languageDropdown->GetISOKeyStored(languageDropdown->Value());
    if (!isoKey) return;
    if (Core::preferences) Core::preferences->Set(PrefKey::USER_LANGUAGE, *isoKey);
    if (Core::localizationManager) Core::localizationManager->RetrieveLanguageFile(*isoKey);
    if (Core::GameData && Core::GameData->Manager) {
        // Set before the update, because the manager model itself is what UpdateManager receives.
        Core::GameData->Manager->Locale = *isoKey;
        // Not awaited: a failed update leaves the local language changed.
        ManagerInteractor interactor;
        interactor.StartInteracting();
        interactor.UpdateManager(*Core::GameData->Manager);
        interactor.StopInteracting();
    }
}

void SettingsManager::ChangeNotificationConfig(bool on)
{
    if (Core::preferences) Core::preferences->SetBool(PrefKey::PUSH_NOTIFICATIONS, on);
}

void SettingsManager::ChangeAudioSfxConfig(bool isOn)
{
    // The switch's own state takes precedence; the argument counts only when the screen has no
    // such switch.
    if (Core::preferences) Core::preferences->SetBool(PrefKey::SOUND_SFX_ENABLED, sfxToggle ? sfxToggle->IsOn() : isOn);
    // Follows the store because the call is given no value: the new setting has to be in the
    // preferences by then.
    if (Core::soundManager) Core::soundManager->UpdateAudioVolume();
}

void SettingsManager::ChangeAudioBgmConfig(bool isOn)
{
    if (Core::preferences) Core::preferences->SetBool(PrefKey::SOUND_BGM_ENABLED, bgmToggle ? bgmToggle->IsOn() : isOn);
    if (Core::soundManager) Core::soundManager->UpdateAudioVolume();
}

void SettingsManager::ChangeVibrationConfig(bool on)
{
    // Storing is all that happens here; no service is told, unlike with the sound switches.
    if (Core::preferences) Core::preferences->SetBool(PrefKey::VIBRATION_ENABLED, on);
}

void SettingsManager::LogoutButtonClick()
{
    // Runs while the user name, id and token are still stored; they are blanked afterwards.
    if (Core::userManager) Core::userManager->Logout();
    if (Core::preferences) {
        Core::preferences->Set(PrefKey::USER_NAME, "");
        Core::preferences->Set(PrefKey::USER_ID, "");
        Core::preferences->Set(PrefKey::OAUTH_TOKEN, "");
    }
    // Reached even when the user manager or the preferences are missing, so the button always
    // leaves the screen.
    GameScenes::LoadLoadingScene("Settings");
}

void SettingsManager::ResetDefaultButton()
{
    if (Core::preferences) Core::preferences->ResetUserSettings();
    // Must follow the reset, since it reads the switches' values back from the preferences.
    UpdateUI();
    // The switches were set without notice, so the mixer is told here.
    if (Core::soundManager) Core::soundManager->UpdateAudioVolume();
}

void SettingsManager::OpenManagerPopup()
{
    if (Core::popupManager) {
        Core::popupManager->ShowManager();
    } else {
        Log::Warning("[Settings] No manager popup to open");
    }
}

void SettingsManager::OpenPrivacyPolicy()
{
    if (Core::configuration) Open(Core::configuration->GetPrivacyPolicyUrl());
}

void SettingsManager::OpenTermsOfService()
{
    if (Core::configuration) Open(Core::configuration->GetTermsOfServiceUrl());
}

void SettingsManager::Open(const std::string& url)
{
    // A configuration without the address, or an empty opener, makes the click do nothing and logs
    // nothing.
    if (url.empty() || !openLink) return;
    // A failed opening is only logged; the user gets no message from here.
    if (const auto opened = openLink(url); !opened) Log::Warning("[Settings] " + opened.GetError().message);
}
