#pragma once

#include "platform/render/Vec2.h"

namespace platform::tween {

// Two floats (positions, anchors, sizes); tweens interpolate it per component. The widgets'
// own type, so anchor and position tweens drive rectangles without conversion.
using Vec2 = render::Vec2;

}  // namespace platform::tween
