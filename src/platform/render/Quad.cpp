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
    // The same comparisons as std::min and std::max, from the second corner on: every drawn
    // picture asks for this, several times.
    math::Vec2 lo = corners[0];
    math::Vec2 hi = corners[0];
    for (int i = 1; i < 4; ++i) {
        const math::Vec2& p = corners[i];
        lo = {p.x < lo.x ? p.x : lo.x, p.y < lo.y ? p.y : lo.y};
        hi = {hi.x < p.x ? p.x : hi.x, hi.y < p.y ? p.y : hi.y};
    }
    return math::Rect::FromMinMax(lo, hi);
}

} // namespace platform::render
