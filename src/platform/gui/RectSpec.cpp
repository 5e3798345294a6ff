#include "platform/gui/RectSpec.h"

namespace platform::gui {

using render::Rect;
using render::Vec2;

RectSpec RectSpec::Stretch(float left, float bottom, float right, float top)
{
    RectSpec spec;
    spec.anchorMin = {0, 0};
    spec.anchorMax = {1, 1};
    spec.sizeDelta = {0, 0};
    spec.SetOffsetMin({left, bottom});
    spec.SetOffsetMax({-right, -top});
    return spec;
}

Vec2 RectSpec::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }

Vec2 RectSpec::OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }

void RectSpec::SetOffsetMin(Vec2 value)
{
    Vec2 change = value - OffsetMin();
    sizeDelta = sizeDelta - change;
    anchoredPosition += change * (Vec2{1, 1} - pivot);
}

void RectSpec::SetOffsetMax(Vec2 value)
{
    Vec2 change = value - OffsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

Vec2 RectSpec::Size(const Rect& parent) const { return (anchorMax - anchorMin) * parent.Size() + sizeDelta; }

Vec2 RectSpec::PivotIn(const Rect& parent) const
{
    Vec2 low = parent.Min() + anchorMin * parent.Size();
    Vec2 high = parent.Min() + anchorMax * parent.Size();
    return low + (high - low) * pivot + anchoredPosition;
}

Rect RectSpec::LocalRect(const Rect& parent) const
{
    Vec2 size = Size(parent);
    Vec2 min = Vec2{0, 0} - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

Rect RectSpec::InParent(const Rect& parent) const
{
    Rect local = LocalRect(parent);
    Vec2 at = PivotIn(parent);
    return {local.x + at.x, local.y + at.y, local.width, local.height};
}

} // namespace platform::gui
