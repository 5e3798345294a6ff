/*
 * Computes the overlap of two rectangles; where there is none, the far corner is pulled back to
 * give zero size.
 */
#include "platform/math/Rect.h"

#include <algorithm>

namespace platform::math {

Rect Rect::Intersect(const Rect& other) const
{
    Vec2 lo{std::max(x, other.x), std::max(y, other.y)};
    Vec2 hi{std::min(x + width, other.x + other.width), std::min(y + height, other.y + other.height)};
    if (hi.x < lo.x) hi.x = lo.x;
    if (hi.y < lo.y) hi.y = lo.y;
    return FromMinMax(lo, hi);
}

} // namespace platform::math
