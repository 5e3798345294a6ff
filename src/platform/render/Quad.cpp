#include "platform/render/Quad.h"

#include <algorithm>

namespace platform::render {

Quad Quad::FromRect(const math::Rect& pixels)
{
    // Pixel space runs downwards, so the bottom edge of the rectangle is its larger y.
    math::Vec2 min = pixels.Min();
    math::Vec2 max = pixels.Max();
    return {{{min.x, max.y}, {max.x, max.y}, {max.x, min.y}, {min.x, min.y}}};
}

Quad Quad::Sub(float u0, float v0, float u1, float v1) const
{
    return {{At(u0, v0), At(u1, v0), At(u1, v1), At(u0, v1)}};
}

math::Rect Quad::Bounds() const
{
    math::Vec2 lo = corners[0];
    math::Vec2 hi = corners[0];
    for (const math::Vec2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return math::Rect::FromMinMax(lo, hi);
}

} // namespace platform::render
