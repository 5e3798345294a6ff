#include "platform/gui/Screen.h"

#include "platform/gui/RectTransform.h"

namespace platform::gui {

namespace {

math::Vec2 size{1080.0f, 1920.0f};
math::Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};
bool safeAreaSet = false;

} // namespace

math::Vec2 Screen::Size()
{
    return size;
}

void Screen::SetSize(math::Vec2 pixels)
{
    if (pixels == size) return;
    size = pixels;
    if (!safeAreaSet) safeArea = {0.0f, 0.0f, size.x, size.y};
    RectTransform::MarkAllChanged();
}

math::Rect Screen::SafeArea()
{
    return safeArea;
}

void Screen::SetSafeArea(const math::Rect& pixels)
{
    safeArea = pixels;
    safeAreaSet = true;
}

} // namespace platform::gui
