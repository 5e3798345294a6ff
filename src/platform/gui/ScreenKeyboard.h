#pragma once

#include <functional>
#include <string>

namespace platform::gui {

// The on-screen keyboard of text editing. On the desktop the window's text input stands in
// for it; the app installs that as the backend.
class ScreenKeyboard {
public:
    static void Open(const std::string& text);
    static void Hide();
    static bool IsVisible();
    static const std::string& Text();

    static void SetBackend(std::function<void(bool visible)> backend);
};

} // namespace platform::gui
