#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

namespace platform::gui {

// The drawing surface in pixels, and the part of it that no notch or rounded corner covers.
class Screen {
public:
    static math::Vec2 Size();
    static void SetSize(math::Vec2 pixels);
    // Pixels from the bottom-left, like every screen point of the widget layer.
    static math::Rect SafeArea();
    static void SetSafeArea(const math::Rect& pixels);
    // The unsafe bands at each edge, in pixels (a phone-shaped window's notch and home bar). The
    // safe area is the screen inside them, now and after every change of size. Zero by default.
    static void SetSafeInsets(float left, float bottom, float right, float top);
};

} // namespace platform::gui
