#pragma once

namespace platform::engine {
class Node;
class Template;
} // namespace platform::engine

// The object trees of the three login buttons and of the login popup.
class LoginTemplates {
public:
    // Part names below a login button: its label and its spinner.
    static constexpr const char* BUTTON_TEXT = "Text";
    static constexpr const char* BUTTON_LOADING = "Loading";
    // The popup's root and its parts below it.
    static constexpr const char* USER_LOGIN_POPUP = "UserLoginPopup";
    static constexpr const char* TITLE = "Window/Title";
    static constexpr const char* MESSAGE = "Window/Message";
    static constexpr const char* BUTTONS = "Window/Buttons";
    static constexpr const char* GOOGLE_PLAY_BUTTON = "Window/Buttons/GooglePlayLoginButton";
    static constexpr const char* GAME_CENTER_BUTTON = "Window/Buttons/GameCenterLoginButton";
    static constexpr const char* FACEBOOK_BUTTON = "Window/Buttons/FacebookLoginButton";

    static platform::engine::Node FacebookButton(const char* name);
    static platform::engine::Node GooglePlayGamesButton(const char* name);
    static platform::engine::Node GameCenterButton(const char* name);
    static platform::engine::Template UserLoginPopup();
};
