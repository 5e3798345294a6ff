/*
 * Keeps the surface size and the safe area in the shared UiState. The safe area is either derived
 * from the edge insets or set outright, and safeAreaSet records which, so the last of SetSafeArea
 * and SetSafeInsets decides.
 */
#include "platform/gui/Screen.h"

#include "platform/gui/UiState.h"

#include <algorithm>

namespace platform::gui {

namespace {

math::Rect Inside(const UiState& ui)
{
    // The insets are stored as left, bottom, right, top. A height of 2000 with 50 below and 100
    // above leaves 1850 starting at y 50; insets larger than the screen leave zero, not a negative
    // size.
    const float* inset = ui.safeInsets;
    const float width = std::max(ui.screenSize.x - inset[0] - inset[2], 0.0f);
    const float height = std::max(ui.screenSize.y - inset[1] - inset[3], 0.0f);
    return {inset[0], inset[1], width, height};
}

} // namespace

math::Vec2 Screen::Size()
{
    return UiState::Current().screenSize;
}

void Screen::SetSize(math::Vec2 pixels)
{
    UiState& ui = UiState::Current();
    if (pixels == ui.screenSize) return;
    ui.screenSize = pixels;
    // An area set outright survives a resize unchanged.
    if (!ui.safeAreaSet) ui.safeArea = Inside(ui);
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

void Screen::SetSafeInsets(float left, float bottom, float right, float top)
{
    UiState& ui = UiState::Current();
    const float given[4] = {left, bottom, right, top};
    for (int edge = 0; edge < 4; ++edge) ui.safeInsets[edge] = std::max(given[edge], 0.0f);
    ui.safeAreaSet = false;
    ui.safeArea = Inside(ui);
}

} // namespace platform::gui
