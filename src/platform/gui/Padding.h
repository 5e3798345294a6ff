#pragma once

namespace platform::gui {

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    // Along an axis (0 across, 1 down): the space before and the space after.
    float Start(int axis) const { return axis == 0 ? left : top; }
    float Total(int axis) const { return axis == 0 ? Horizontal() : Vertical(); }
};

} // namespace platform::gui
