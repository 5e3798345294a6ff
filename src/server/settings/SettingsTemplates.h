#pragma once

#include <string>

namespace platform::engine {
class Node;
class Template;
} // namespace platform::engine

// The settings screen and the two pickers' dropdown nodes, with the child paths the controllers
// find their parts by.
class SettingsTemplates {
public:
    static constexpr const char* SETTINGS_SCREEN = "SettingsScreen";
    static constexpr const char* WINDOW = "Window";
    static constexpr const char* TITLE = "Window/Title";
    static constexpr const char* LANGUAGE_LABEL = "Window/Language/Label";
    static constexpr const char* LANGUAGE = "Window/Language/Field/LanguageDropdown";
    static constexpr const char* PUSH = "Window/Switches/PushNotificationsToggle";
    static constexpr const char* SFX = "Window/Switches/SfxToggle";
    static constexpr const char* BGM = "Window/Switches/BgmToggle";
    static constexpr const char* VIBRATION = "Window/Switches/VibrationToggle";
    static constexpr const char* GOOGLE_PLAY_LOGIN = "Window/Logins/googlePlayLoginContainer";
    static constexpr const char* GAME_CENTER_LOGIN = "Window/Logins/gameCenterLoginContainer";
    static constexpr const char* FACEBOOK_LOGIN = "Window/Logins/facebookLoginContainer";
    static constexpr const char* MANAGER = "Window/Buttons/ManagerButton";
    static constexpr const char* PRIVACY = "Window/Buttons/PrivacyPolicyButton";
    static constexpr const char* TERMS = "Window/Buttons/TermsOfServiceButton";
    static constexpr const char* RESET_DEFAULTS = "Window/Buttons/ResetDefaultsButton";
    static constexpr const char* LOGOUT = "Window/Buttons/LogoutButton";
    static constexpr const char* SOCIAL = "Window/Social";
    static constexpr const char* FACEBOOK_LINK = "Window/Social/FacebookButton";
    static constexpr const char* TWITTER_LINK = "Window/Social/TwitterButton";
    static constexpr const char* DISCORD_LINK = "Window/Social/DiscordButton";
    // Below a switch, its label; below a button, its text.
    static constexpr const char* SWITCH_LABEL = "Label";
    static constexpr const char* SWITCH_CHECKMARK = "Background/Checkmark";
    static constexpr const char* BUTTON_TEXT = "Text";
    // Below a picker with flags, the flag of the chosen country.
    static constexpr const char* PICKER_FLAG = "Flag";

    // The whole screen: a canvas root named "SettingsScreen" with its SettingsManager.
    static platform::engine::Template SettingsScreen();
    // A dropdown whose component is the picker T (LanguagesDropdownController or
    // CountriesDropdownController); the country rows show their flags.
    static platform::engine::Node LanguagePicker(std::string name);
    static platform::engine::Node CountryPicker(std::string name);
};
