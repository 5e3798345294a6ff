#pragma once

namespace platform::engine {
class Node;
class Template;
} // namespace platform::engine

// The object trees of the three login buttons and of the login popup.
class LoginTemplates {
public:
    static platform::engine::Node FacebookButton(const char* name);
    static platform::engine::Node GooglePlayGamesButton(const char* name);
    static platform::engine::Node GameCenterButton(const char* name);
    static platform::engine::Template UserLoginPopup();
};
