#pragma once

#include <utility>
#include <vector>

#include "platform/gui/Alignment.h"
#include "platform/gui/LayoutItem.h"
#include "platform/gui/Padding.h"
#include "platform/math/Rect.h"

namespace platform::gui {

// Equal cells filled row by row (or column by column) from the top-left. Results are in the
// container's box from its top-left corner, y downwards.
struct GridLayout {
    enum class Constraint { FLEXIBLE, FIXED_COLUMN_COUNT, FIXED_ROW_COUNT };
    enum class StartAxis { HORIZONTAL, VERTICAL };

    Padding padding;
    math::Vec2 cellSize{100.0f, 100.0f};
    math::Vec2 spacing{};
    Alignment childAlignment = Alignment::UPPER_LEFT;
    StartAxis startAxis = StartAxis::HORIZONTAL;
    Constraint constraint = Constraint::FLEXIBLE;
    int constraintCount = 2;

    std::vector<math::Rect> Arrange(int count, math::Vec2 container) const;
    // Preferred height follows the width the grid has been given.
    LayoutItem Measure(int count, float width) const;

private:
    // Columns and rows for `count` cells in a box `width` wide.
    std::pair<int, int> Shape(int count, float width) const;
};

} // namespace platform::gui
