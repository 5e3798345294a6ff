#pragma once

#include <initializer_list>

#include "platform/render/Color.h"
#include "platform/render/Quad.h"

namespace platform::render {

class Renderer;

// What a sprite drawer paints with: shapes placed in the sprite's own unit square ((0, 0)
// bottom-left, (1, 1) top-right), mapped onto wherever the sprite lands, tinted by its colour.
class ShapePainter {
public:
    ShapePainter(Renderer& renderer, const Quad& where, Color tint) : renderer(renderer), where(where), tint(tint) {}

    void Fill(Color color);
    void Box(float u0, float v0, float u1, float v1, Color color);
    void Ellipse(float cu, float cv, float ru, float rv, Color color);
    // A ring between two radii, as a band of quads: outlines of coins and badges.
    void Ring(float cu, float cv, float outer, float inner, Color color);
    // A convex polygon.
    void Polygon(std::initializer_list<math::Vec2> uv, Color color);

    Renderer& Target() { return renderer; }
    const Quad& Where() const { return where; }
    Color Tint() const { return tint; }

private:
    Color Tinted(Color color) const { return color.Multiplied(tint); }

    Renderer& renderer;
    Quad where;
    Color tint;
};

} // namespace platform::render
