#pragma once

#include "platform/render/Vec2.h"

namespace platform::gui {

// What a layout group knows of one child: its size wishes, and its size now (used when the
// group does not control that axis).
struct LayoutItem {
    render::Vec2 min{};
    render::Vec2 preferred{};
    render::Vec2 flexible{};
    render::Vec2 current{};
};

} // namespace platform::gui
