/*
 * Converts between anchors with offsets and actual rectangles. Size and PivotIn resolve the
 * anchors against a parent, and LocalRect and InParent build on them.
 */
#include "platform/gui/RectSpec.h"

namespace platform::gui {

using math::Rect;
using math::Vec2;

RectSpec RectSpec::Stretch(float left, float bottom, float right, float top)
{
    RectSpec spec;
    spec.anchorMin = {0, 0};
    spec.anchorMax = {1, 1};
    spec.sizeDelta = {0, 0};
    spec.SetOffsetMin({left, bottom});
    // Right and top margins point inwards, hence the signs. Margins left 10 and right 20 end as
    // sizeDelta.x -30 and anchoredPosition.x -5, so a parent 100 wide gives 70.
    spec.SetOffsetMax({-right, -top});
    return spec;
}

math::Vec2 RectSpec::OffsetMin() const
{
    return anchoredPosition - sizeDelta * pivot;
}

math::Vec2 RectSpec::OffsetMax() const
{
    return anchoredPosition + sizeDelta * (math::Vec2{1, 1} - pivot);
}

void RectSpec::SetOffsetMin(math::Vec2 value)
{
    math::Vec2 change = value - OffsetMin();
    sizeDelta = sizeDelta - change;
    // Moving the pivot by this share keeps the opposite corner where it was; SetOffsetMax mirrors
    // it.
    anchoredPosition += change * (math::Vec2{1, 1} - pivot);
}

void RectSpec::SetOffsetMax(math::Vec2 value)
{
    math::Vec2 change = value - OffsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

math::Vec2 RectSpec::Size(const math::Rect& parent) const
{
    return (anchorMax - anchorMin) * parent.Size() + sizeDelta;
}

math::Vec2 RectSpec::PivotIn(const math::Rect& parent) const
{
    math::Vec2 low = parent.Min() + anchorMin * parent.Size();
    math::Vec2 high = parent.Min() + anchorMax * parent.Size();
    // Between separate anchors, the reference point lies at the pivot's fraction of their span. In
    // that example it is 50 - 5 = 45.
    return low + (high - low) * pivot + anchoredPosition;
}

math::Rect RectSpec::LocalRect(const math::Rect& parent) const
{
    math::Vec2 size = Size(parent);
    math::Vec2 min = math::Vec2{0, 0} - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

math::Rect RectSpec::InParent(const math::Rect& parent) const
{
    math::Rect local = LocalRect(parent);
    math::Vec2 at = PivotIn(parent);
    return {local.x + at.x, local.y + at.y, local.width, local.height};
}

} // namespace platform::gui
