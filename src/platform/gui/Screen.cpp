#include "platform/gui/Screen.h"

#include "platform/gui/UiState.h"

namespace platform::gui {

math::Vec2 Screen::Size()
{
    return UiState::Current().screenSize;
}

void Screen::SetSize(math::Vec2 pixels)
{
    UiState& ui = UiState::Current();
    if (pixels == ui.screenSize) return;
    ui.screenSize = pixels;
    if (!ui.safeAreaSet) ui.safeArea = {0.0f, 0.0f, pixels.x, pixels.y};
    ++ui.screenEpoch;
    ++ui.rectChanges;
}

math::Rect Screen::SafeArea()
{
    return UiState::Current().safeArea;
}

void Screen::SetSafeArea(const math::Rect& pixels)
{
    UiState& ui = UiState::Current();
    ui.safeArea = pixels;
    ui.safeAreaSet = true;
}

} // namespace platform::gui
