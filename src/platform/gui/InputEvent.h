#pragma once

#include <string>

#include "platform/math/Vec2.h"

namespace platform::gui {

// What the window (or a test) reports to the event system. Mouse and touch both arrive as
// pointers; positions are screen pixels from the bottom-left. A wheel's turn is a SCROLL at the
// mouse, with how far the content under it should move.
struct InputEvent {
    enum class Type { POINTER_DOWN, POINTER_MOVE, POINTER_UP, BACK_KEY, TEXT, BACKSPACE, SUBMIT, SCROLL };
    Type type = Type::POINTER_DOWN;
    int pointerId = 0;
    math::Vec2 position{};
    std::string text;
    math::Vec2 scrollDelta{};
};

} // namespace platform::gui
