/*
 * Maps shapes given in unit-square coordinates through the quad to pixel corners, tints the
 * colour, and hands the result to the renderer as quads or convex polygons. Curves become 32
 * straight segments in the unit square before mapping, so they stretch and turn with the quad.
 */
#include "platform/render/ShapePainter.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/Renderer.h"

namespace platform::render {

namespace {

constexpr int SEGMENTS = 32;

// Passing SEGMENTS gives the angle of a full turn, so it lands on point 0 again up to float
// rounding.
math::Vec2 OnCircle(float cu, float cv, float ru, float rv, int i)
{
    float t = 2.0f * std::numbers::pi_v<float> * float(i) / float(SEGMENTS);
    return {cu + ru * std::cos(t), cv + rv * std::sin(t)};
}

} // namespace

void ShapePainter::Fill(Color color)
{
    renderer.FillQuad(where, Tinted(color));
}

void ShapePainter::Box(float u0, float v0, float u1, float v1, Color color)
{
    renderer.FillQuad(where.Sub(u0, v0, u1, v1), Tinted(color));
}

void ShapePainter::Ellipse(float cu, float cv, float ru, float rv, Color color)
{
    math::Vec2 points[SEGMENTS];
    for (int i = 0; i < SEGMENTS; ++i) {
        math::Vec2 uv = OnCircle(cu, cv, ru, rv, i);
        points[i] = where.At(uv.x, uv.y);
    }
    renderer.FillPolygon(points, Tinted(color));
}

void ShapePainter::Ring(float cu, float cv, float outer, float inner, Color color)
{
    Color c = Tinted(color);
    for (int i = 0; i < SEGMENTS; ++i) {
        math::Vec2 a = OnCircle(cu, cv, outer, outer, i);
        math::Vec2 b = OnCircle(cu, cv, outer, outer, i + 1);
        math::Vec2 d = OnCircle(cu, cv, inner, inner, i);
        math::Vec2 e = OnCircle(cu, cv, inner, inner, i + 1);
        // Out along the outer edge and back along the inner: swapping the last two corners would
        // make the outline cross itself. Neighbouring bands compute their shared corners from the
        // same index, so their edges meet.
        math::Vec2 band[4] = {where.At(a.x, a.y), where.At(b.x, b.y), where.At(e.x, e.y), where.At(d.x, d.y)};
        renderer.FillPolygon(band, c);
    }
}

void ShapePainter::Polygon(std::initializer_list<math::Vec2> uv, Color color)
{
    std::vector<math::Vec2> points;
    points.reserve(uv.size());
    for (math::Vec2 p : uv) points.push_back(where.At(p.x, p.y));
    renderer.FillPolygon(points, Tinted(color));
}

} // namespace platform::render
