#pragma once

#include <span>
#include <vector>

#include "platform/gui/Alignment.h"
#include "platform/gui/LayoutItem.h"
#include "platform/gui/Padding.h"
#include "platform/math/Rect.h"

namespace platform::gui {

// Children in one row (horizontal) or one column (vertical). Results are rectangles in the
// container's box measured from its top-left corner, y downwards.
struct LinearLayout {
    bool vertical = false;
    Padding padding;
    float spacing = 0.0f;
    Alignment childAlignment = Alignment::UPPER_LEFT;
    bool controlWidth = true;
    bool controlHeight = true;
    bool expandWidth = true;
    bool expandHeight = true;

    std::vector<math::Rect> Arrange(std::span<const LayoutItem> items, math::Vec2 container) const;
    // The group's own wishes, for a parent layout or a size fitter: min, preferred, flexible.
    LayoutItem Measure(std::span<const LayoutItem> items) const;

private:
    struct Sizes {
        float min;
        float preferred;
        float flexible;
    };
    Sizes ChildSizes(const LayoutItem& item, int axis) const;
    bool Controls(int axis) const { return axis == 0 ? controlWidth : controlHeight; }
    bool Expands(int axis) const { return axis == 0 ? expandWidth : expandHeight; }
};

} // namespace platform::gui
