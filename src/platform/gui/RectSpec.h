#pragma once

#include "platform/render/Rect.h"
#include "platform/render/Vec2.h"

namespace platform::gui {

// A rectangle placed relative to its parent's rectangle: anchors are fractions of the parent
// (y upwards), the pivot a fraction of the rectangle itself, `anchoredPosition` the pivot's
// offset from the anchor point and `sizeDelta` the size beyond the anchors' span.
struct RectSpec {
    render::Vec2 anchorMin{0.5f, 0.5f};
    render::Vec2 anchorMax{0.5f, 0.5f};
    render::Vec2 pivot{0.5f, 0.5f};
    render::Vec2 anchoredPosition{};
    render::Vec2 sizeDelta{100.0f, 100.0f};

    // Fills the parent, inset by the given margins.
    static RectSpec Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Offsets of the lower-left and upper-right corners from their anchors.
    render::Vec2 OffsetMin() const;
    render::Vec2 OffsetMax() const;
    void SetOffsetMin(render::Vec2 value);
    void SetOffsetMax(render::Vec2 value);

    render::Vec2 Size(const render::Rect& parent) const;
    // Where the pivot lies in the parent's space.
    render::Vec2 PivotIn(const render::Rect& parent) const;
    // The rectangle in its own space, whose origin is the pivot.
    render::Rect LocalRect(const render::Rect& parent) const;
    // The rectangle in the parent's space.
    render::Rect InParent(const render::Rect& parent) const;

    friend bool operator==(const RectSpec&, const RectSpec&) = default;
};

} // namespace platform::gui
