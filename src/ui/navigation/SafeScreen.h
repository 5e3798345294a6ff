#pragma once

#include "platform/math/Rect.h"

namespace platform::engine {
class GameObject;
}

// The device's unsafe band above the safe area, in the units of the canvas that draws `object`
// (pixels on a canvas that does not scale).
class SafeScreen {
public:
    // The top bar's height in the 1920-high reference layout.
    static constexpr float TOP_BAR_HEIGHT = 85.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    static platform::math::Rect GetSafeArea();
    static float UnsafeTop(const platform::math::Rect& safeArea, const platform::engine::GameObject& object);
};
