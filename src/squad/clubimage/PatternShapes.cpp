/*
 * Cuts convex shapes against each other in the unit square, fills them through a painter and
 * registers the design pictures built from them. RegisterDesigns stores a drawing function under
 * each name; when one runs, FillWithin clips each piece by each shape and Fill maps the result to
 * the painter's place. The cut is right only if the pattern shapes are convex as well, since they
 * serve as the clip.
 */
#include "squad/clubimage/PatternShapes.h"

#include "core/theme/Palette.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"

#include <cmath>
#include <utility>

using platform::math::Vec2;
using platform::render::ShapePainter;
using Shape = PatternShapes::Shape;

namespace {

float Cross(Vec2 a, Vec2 b, Vec2 p)
{
    // Positive when p lies left of the line from a to b, negative when right of it, zero on it;
    // the size grows with the distance from the line.
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

float SignedArea(const Shape& shape)
{
    float twice = 0.0f;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const Vec2 a = shape[i];
        const Vec2 b = shape[(i + 1) % shape.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2.0f;
}

} // namespace

Shape PatternShapes::Clip(Shape subject, const Shape& clip)
{
    // A clockwise clip has a negative area; flipping the sign makes inside positive for either
    // winding.
    const float side = SignedArea(clip) >= 0.0f ? 1.0f : -1.0f;
    // Each pass keeps what lies inside one edge's line and feeds the result to the next edge. A
    // subject wholly outside some edge ends up empty.
    for (std::size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
        const Vec2 a = clip[e];
        const Vec2 b = clip[(e + 1) % clip.size()];
        Shape kept;
        for (std::size_t i = 0; i < subject.size(); ++i) {
            const Vec2 p = subject[i];
            const Vec2 q = subject[(i + 1) % subject.size()];
            const float dp = side * Cross(a, b, p);
            const float dq = side * Cross(a, b, q);
            if (dp >= 0.0f) kept.push_back(p);
            if ((dp >= 0.0f) != (dq >= 0.0f)) {
                // The signs differ here, so the divisor is never zero. With dp 0.2 and dq -0.3, t
                // is 0.4 and the new corner lies 40% of the way from p to q.
                const float t = dp / (dp - dq);
                kept.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
            }
        }
        subject = std::move(kept);
    }
    return subject;
}

Shape PatternShapes::Box(float u0, float v0, float u1, float v1)
{
    return {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
}

Shape PatternShapes::Band(Vec2 from, Vec2 to, float halfWidth)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The ends are pushed out by 0.3 along the line, so that clipping, not the band's square end,
    // shapes them. The two points must differ, as the length is a divisor.
    const Vec2 d{dx / length * 0.3f, dy / length * 0.3f};
    const Vec2 n{-dy / length * halfWidth, dx / length * halfWidth};
    return {{from.x - d.x - n.x, from.y - d.y - n.y}, {to.x + d.x - n.x, to.y + d.y - n.y},
        {to.x + d.x + n.x, to.y + d.y + n.y}, {from.x - d.x + n.x, from.y - d.y + n.y}};
}

void PatternShapes::Fill(ShapePainter& p, const Shape& uv, platform::render::Color color)
{
    if (uv.size() < 3) return;
    Shape points;
    points.reserve(uv.size());
    for (Vec2 at : uv) points.push_back(p.Where().At(at.x, at.y));
    p.Target().FillPolygon(points, color.Multiplied(p.Tint()));
}

void PatternShapes::FillWithin(ShapePainter& p, const std::vector<Shape>& pieces, const std::vector<Shape>& shapes)
{
    for (const Shape& piece : pieces) {
        // The piece is the subject and the shape the clip; a pair that does not overlap gives an
        // empty result, which Fill skips.
        for (const Shape& shape : shapes) Fill(p, Clip(piece, shape), Palette::WHITE);
    }
}

std::vector<Shape> PatternShapes::Quarters()
{
    return {Box(0.5f, 0.5f, 1.0f, 1.0f), Box(0.0f, 0.0f, 0.5f, 0.5f)};
}

std::string PatternShapes::DesignName(std::string_view kind, int design, bool secondary, bool plate)
{
    return std::string(kind) + "_" + std::to_string(design) + (secondary ? "_secondary" : "_primary")
        + (plate ? "_plate" : "");
}

void PatternShapes::RegisterDesigns(
    std::string_view kind, int designs, float previewInset, float plateInset, Pieces pieces, Pattern pattern)
{
    auto& sprites = platform::render::SpriteRegistry::Shared();
    // The first preview name stands for the whole set, since the loops below register all of a
    // kind's pictures together.
    if (sprites.Contains(DesignName(kind, 1, false, false))) return;
    for (const bool plate : {false, true}) {
        const float inset = plate ? plateInset : previewInset;
        for (int design = 1; design <= designs; ++design) {
            sprites.Register(DesignName(kind, design, false, plate),
                [inset, pieces](ShapePainter& p) { FillWithin(p, pieces(inset), {Box(-1.0f, -1.0f, 2.0f, 2.0f)}); });
            sprites.Register(DesignName(kind, design, true, plate),
                [inset, pieces, shapes = pattern(design, plate)](
                    ShapePainter& p) { FillWithin(p, pieces(inset), shapes); });
        }
    }
}
