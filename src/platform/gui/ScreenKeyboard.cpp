/*
 * Holds the on-screen keyboard's text and visibility in UiState and passes each show or hide to
 * the backend, if one is set; without one the state still changes.
 */
#include "platform/gui/ScreenKeyboard.h"

#include "platform/gui/UiState.h"

namespace platform::gui {

void ScreenKeyboard::Open(const std::string& text)
{
    UiState& ui = UiState::Current();
    // Text and flag are stored first, so the backend already sees them when called.
    ui.keyboardText = text;
    ui.keyboardVisible = true;
    if (ui.keyboardBackend) ui.keyboardBackend(true);
}

void ScreenKeyboard::Hide()
{
    UiState& ui = UiState::Current();
    // Hiding twice reaches the backend once, whereas each Open reaches it.
    if (!ui.keyboardVisible) return;
    ui.keyboardVisible = false;
    if (ui.keyboardBackend) ui.keyboardBackend(false);
}

bool ScreenKeyboard::IsVisible()
{
    return UiState::Current().keyboardVisible;
}

const std::string& ScreenKeyboard::Text()
{
    return UiState::Current().keyboardText;
}

void ScreenKeyboard::SetBackend(std::function<void(bool visible)> value)
{
    UiState::Current().keyboardBackend = std::move(value);
}

} // namespace platform::gui
