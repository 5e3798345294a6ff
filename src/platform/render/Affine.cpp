/*
 * Builds, combines and inverts 2D affine maps. In a product m * n, n is applied to the point first
 * and m second, so Trs scales first and translates last.
 */
#include "platform/render/Affine.h"

#include <cmath>
#include <numbers>

namespace platform::render {

Affine Affine::Rotation(float degrees)
{
    if (degrees == 0.0f) return {};
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(r);
    float sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine Affine::Trs(math::Vec2 translation, float degrees, math::Vec2 scale)
{
    return Translation(translation) * Rotation(degrees) * Scale(scale);
}

bool Affine::Invert(Affine& out) const
{
    float det = a * d - b * c;
    // On failure `out` is left untouched.
    if (det == 0.0f) return false;
    float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    // Uses the inverse's linear part written just above, so it must come after it: scale 2 with tx
    // 6 gives a = 0.5 and tx = -3.
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

Affine operator*(const Affine& m, const Affine& n)
{
    return {
        m.a * n.a + m.c * n.b,
        m.b * n.a + m.d * n.b,
        m.a * n.c + m.c * n.d,
        m.b * n.c + m.d * n.d,
        m.a * n.tx + m.c * n.ty + m.tx,
        m.b * n.tx + m.d * n.ty + m.ty,
    };
}

} // namespace platform::render
