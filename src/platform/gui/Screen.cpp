#include "platform/gui/Screen.h"

#include "platform/gui/RectTransform.h"

namespace platform::gui {

namespace {

render::Vec2 size{1080.0f, 1920.0f};
render::Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};
bool safeAreaSet = false;

} // namespace

render::Vec2 Screen::Size() { return size; }

void Screen::SetSize(render::Vec2 pixels)
{
    if (pixels == size) return;
    size = pixels;
    if (!safeAreaSet) safeArea = {0.0f, 0.0f, size.x, size.y};
    RectTransform::MarkAllChanged();
}

render::Rect Screen::SafeArea() { return safeArea; }

void Screen::SetSafeArea(const render::Rect& pixels)
{
    safeArea = pixels;
    safeAreaSet = true;
}

} // namespace platform::gui
