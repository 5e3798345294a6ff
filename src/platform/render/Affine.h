#pragma once

#include "platform/math/Vec2.h"

namespace platform::render {

// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine Translation(math::Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scale(math::Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine Rotation(float degrees);
    // Translate, then rotate, then scale: the order a transform node applies its own parts.
    static Affine Trs(math::Vec2 translation, float degrees, math::Vec2 scale);

    math::Vec2 Apply(math::Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    math::Vec2 ApplyVector(math::Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // False when the map is degenerate (a zero scale): such a rectangle has no inside.
    bool Invert(Affine& out) const;
    bool IsAxisAligned() const { return b == 0.0f && c == 0.0f; }

    friend Affine operator*(const Affine& m, const Affine& n);
};

} // namespace platform::render
