#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

namespace platform::render {

// A parallelogram in pixel space: a rectangle after rotation and scale. Corners go
// bottom-left, bottom-right, top-right, top-left of the drawn rectangle; (u, v) = (0, 0) is
// the bottom-left and (1, 1) the top-right.
struct Quad {
    math::Vec2 corners[4];

    static Quad FromRect(const math::Rect& pixels);
    math::Vec2 At(float u, float v) const
    {
        return corners[0] + (corners[1] - corners[0]) * u + (corners[3] - corners[0]) * v;
    }
    // The part of the quad between two u (or v) values: fills and inline cut-outs.
    Quad Sub(float u0, float v0, float u1, float v1) const;
    math::Rect Bounds() const;
};

} // namespace platform::render
