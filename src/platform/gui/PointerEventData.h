#pragma once

#include "platform/engine/Ref.h"
#include "platform/math/Vec2.h"

namespace platform::engine {
class GameObject;
} // namespace platform::engine

namespace platform::gui {

// One pointer (a finger or the mouse) from press to release. Positions are screen pixels
// from the bottom-left.
struct PointerEventData {
    int pointerId = 0;
    math::Vec2 position{};
    math::Vec2 pressPosition{};
    math::Vec2 delta{};
    // A wheel's turn: how far the content under the pointer should move, in screen pixels.
    math::Vec2 scrollDelta{};
    // What the pointer is over now, and what took the press and the drag.
    engine::Ref<engine::GameObject> hovered;
    engine::Ref<engine::GameObject> pointerPress;
    engine::Ref<engine::GameObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;
};

} // namespace platform::gui
