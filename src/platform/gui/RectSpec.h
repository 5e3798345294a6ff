#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

namespace platform::gui {

// A rectangle placed relative to its parent's rectangle: anchors are fractions of the parent
// (y upwards), the pivot a fraction of the rectangle itself, `anchoredPosition` the pivot's
// offset from the anchor point and `sizeDelta` the size beyond the anchors' span.
struct RectSpec {
    math::Vec2 anchorMin{0.5f, 0.5f};
    math::Vec2 anchorMax{0.5f, 0.5f};
    math::Vec2 pivot{0.5f, 0.5f};
    math::Vec2 anchoredPosition{};
    math::Vec2 sizeDelta{100.0f, 100.0f};

    // Fills the parent, inset by the given margins.
    static RectSpec Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Offsets of the lower-left and upper-right corners from their anchors.
    math::Vec2 OffsetMin() const;
    math::Vec2 OffsetMax() const;
    void SetOffsetMin(math::Vec2 value);
    void SetOffsetMax(math::Vec2 value);

    math::Vec2 Size(const math::Rect& parent) const;
    // Where the pivot lies in the parent's space.
    math::Vec2 PivotIn(const math::Rect& parent) const;
    // The rectangle in its own space, whose origin is the pivot.
    math::Rect LocalRect(const math::Rect& parent) const;
    // The rectangle in the parent's space.
    math::Rect InParent(const math::Rect& parent) const;

    friend bool operator==(const RectSpec&, const RectSpec&) = default;
};

} // namespace platform::gui
