/*
 * Lays children out in a row or column, handling the two axes separately. Measure sums the
 * children's sizes along the main axis and takes the largest across it. Arrange calls Measure
 * first, then turns the container's shortfall or surplus into a slot for each child. Both read
 * children through ChildSizes, so the control and expand flags act alike in measuring and placing.
 */
#include "platform/gui/LinearLayout.h"

#include <algorithm>

namespace platform::gui {

using math::Rect;
using math::Vec2;

namespace {

float AlignOn(Alignment a, int axis)
{
    return axis == 0 ? AlignX(a) : AlignDown(a);
}

} // namespace

LinearLayout::Sizes LinearLayout::ChildSizes(const LayoutItem& item, int axis) const
{
    // An uncontrolled child counts with its current size as both minimum and preferred, so it
    // never shrinks; expanding can still give it a wider slot.
    Sizes s{item.current[axis], item.current[axis], 0.0f};
    if (Controls(axis)) {
        s.min = item.min[axis];
        s.preferred = std::max(item.preferred[axis], s.min);
        s.flexible = item.flexible[axis];
    }
    if (Expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutItem LinearLayout::Measure(std::span<const LayoutItem> items) const
{
    LayoutItem total;
    int main = vertical ? 1 : 0;
    for (int axis = 0; axis < 2; ++axis) {
        float pad = padding.Total(axis);
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        for (const LayoutItem& item : items) {
            Sizes s = ChildSizes(item, axis);
            if (axis == main) {
                min += s.min;
                preferred += s.preferred;
                flexible += s.flexible;
            } else {
                min = std::max(min, s.min);
                preferred = std::max(preferred, s.preferred);
                flexible = std::max(flexible, s.flexible);
            }
        }
        // The empty check keeps the unsigned size() - 1 from wrapping. Preferred widths 40 and 60
        // with spacing 10 and padding 20 in total measure 130.
        if (axis == main && !items.empty()) {
            float gaps = spacing * float(items.size() - 1);
            min += gaps;
            preferred += gaps;
        }
        total.min[axis] = min + pad;
        total.preferred[axis] = std::max(preferred, min) + pad;
        total.flexible[axis] = flexible;
    }
    return total;
}

std::vector<math::Rect> LinearLayout::Arrange(std::span<const LayoutItem> items, math::Vec2 container) const
{
    std::vector<math::Vec2> pos(items.size());
    std::vector<math::Vec2> size(items.size());
    int main = vertical ? 1 : 0;
    LayoutItem total = Measure(items);
    for (int axis = 0; axis < 2; ++axis) {
        float extent = container[axis];
        float align = AlignOn(childAlignment, axis);
        if (axis != main) {
            float inner = extent - padding.Total(axis);
            for (std::size_t i = 0; i < items.size(); ++i) {
                Sizes s = ChildSizes(items[i], axis);
                // With inner 80, minimum 20 and preferred 50, a rigid child gets 50 and a flexible
                // one 80; centring moves the rigid one by 15.
                float wanted = Controls(axis) ? std::clamp(inner, s.min, s.flexible > 0.0f ? extent : s.preferred)
                                              : items[i].current[axis];
                size[i][axis] = wanted;
                pos[i][axis] = padding.Start(axis) + (inner - wanted) * align;
            }
            continue;
        }
        float at = padding.Start(axis);
        // The measured total already holds padding and gaps, so it compares with the whole extent.
        // An extent of 200 against 130 leaves 70: two children of flexible 1 get 35 each, while
        // rigid children move as a block.
        float surplus = extent - total.preferred[axis];
        float perFlexible = 0.0f;
        if (surplus > 0.0f) {
            if (total.flexible[axis] == 0.0f) {
                at += surplus * align;
            } else {
                perFlexible = surplus / total.flexible[axis];
            }
        }
        float lerp = 0.0f;
        // Equal totals would divide by zero. Extent 100 between minimum 80 and preferred 130 gives
        // 0.4 of each child's growth; below the minimum it stays 0 and the children overrun the
        // container.
        if (total.min[axis] != total.preferred[axis]) {
            lerp = std::clamp((extent - total.min[axis]) / (total.preferred[axis] - total.min[axis]), 0.0f, 1.0f);
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            Sizes s = ChildSizes(items[i], axis);
            float slot = s.min + (s.preferred - s.min) * lerp + s.flexible * perFlexible;
            if (Controls(axis)) {
                size[i][axis] = slot;
                pos[i][axis] = at;
            } else {
                // An uncontrolled child keeps its size and sits in its slot by the alignment.
                size[i][axis] = items[i].current[axis];
                pos[i][axis] = at + (slot - size[i][axis]) * align;
            }
            // Advances by the slot, not the child's size, so an uncontrolled child does not shift
            // those after it.
            at += slot + spacing;
        }
    }
    std::vector<math::Rect> out;
    out.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) out.push_back({pos[i].x, pos[i].y, size[i].x, size[i].y});
    return out;
}

} // namespace platform::gui
