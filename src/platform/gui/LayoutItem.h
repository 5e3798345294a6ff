#pragma once

#include "platform/math/Vec2.h"

namespace platform::gui {

// What a layout group knows of one child: its size wishes, and its size now (used when the
// group does not control that axis).
struct LayoutItem {
    math::Vec2 min{};
    math::Vec2 preferred{};
    math::Vec2 flexible{};
    math::Vec2 current{};
};

} // namespace platform::gui
