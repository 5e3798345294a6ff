#pragma once

namespace platform::gui {

// Where content sits inside a box: text in a label, children in a layout group.
enum class Alignment {
    UPPER_LEFT,
    UPPER_CENTER,
    UPPER_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    LOWER_LEFT,
    LOWER_CENTER,
    LOWER_RIGHT
};

// 0, 0.5 or 1 across (left to right) and down (top to bottom).
constexpr float AlignX(Alignment a)
{
    return float(int(a) % 3) * 0.5f;
}
constexpr float AlignDown(Alignment a)
{
    return float(int(a) / 3) * 0.5f;
}

} // namespace platform::gui
