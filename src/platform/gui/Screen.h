#pragma once

#include "platform/render/Rect.h"
#include "platform/render/Vec2.h"

namespace platform::gui {

// The drawing surface in pixels, and the part of it that no notch or rounded corner covers.
class Screen {
public:
    static render::Vec2 Size();
    static void SetSize(render::Vec2 pixels);
    // Pixels from the bottom-left, like every screen point of the widget layer.
    static render::Rect SafeArea();
    static void SetSafeArea(const render::Rect& pixels);
};

} // namespace platform::gui
