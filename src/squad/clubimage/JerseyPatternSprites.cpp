#include "squad/clubimage/JerseyPatternSprites.h"

#include "core/theme/Palette.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"

#include <array>
#include <cmath>
#include <functional>
#include <utility>

using platform::math::Vec2;
using platform::render::ShapePainter;

namespace {

using Shape = std::vector<Vec2>;
using PatternShapes = std::function<std::vector<Shape>(bool plate)>;

// The plate's small shirt has the plate jersey's outline; the preview's is set in a little, as the
// preview's own primary layer is.
constexpr float PLATE_INSET = 0.0f;
constexpr float PREVIEW_INSET = 0.02f;

float Cross(Vec2 a, Vec2 b, Vec2 p)
{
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

// The part of `subject` inside the convex `clip`, one edge of the clip at a time.
Shape Clip(Shape subject, const Shape& clip)
{
    const float side = SignedArea(clip) >= 0.0f ? 1.0f : -1.0f;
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
                const float t = dp / (dp - dq);
                kept.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
            }
        }
        subject = std::move(kept);
    }
    return subject;
}

Shape Box(float u0, float v0, float u1, float v1)
{
    return {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
}

// The shirt as convex pieces, as the renderer fills only convex shapes: the body and both sleeves.
std::vector<Shape> ShirtPieces(float inset)
{
    const Shape outline = JerseyPatternSprites::ShirtOutline(inset);
    const float left = 0.25f + inset;
    const float right = 0.75f - inset;
    return {Clip(outline, Box(-1.0f, -1.0f, left, 2.0f)), Clip(outline, Box(left, -1.0f, right, 2.0f)),
        Clip(outline, Box(right, -1.0f, 2.0f, 2.0f))};
}

void Fill(ShapePainter& p, const Shape& uv)
{
    if (uv.size() < 3) return;
    Shape points;
    points.reserve(uv.size());
    for (Vec2 at : uv) points.push_back(p.Where().At(at.x, at.y));
    p.Target().FillPolygon(points, Palette::WHITE.Multiplied(p.Tint()));
}

void DrawOnShirt(ShapePainter& p, float inset, const std::vector<Shape>& shapes)
{
    for (const Shape& piece : ShirtPieces(inset)) {
        for (const Shape& shape : shapes) Fill(p, Clip(piece, shape));
    }
}

// A band along the line from `from` to `to`, `halfWidth` either side, running past both ends.
Shape Band(Vec2 from, Vec2 to, float halfWidth)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const Vec2 d{dx / length * 0.3f, dy / length * 0.3f};
    const Vec2 n{-dy / length * halfWidth, dx / length * halfWidth};
    return {{from.x - d.x - n.x, from.y - d.y - n.y}, {to.x + d.x - n.x, to.y + d.y - n.y},
        {to.x + d.x + n.x, to.y + d.y + n.y}, {from.x - d.x + n.x, from.y - d.y + n.y}};
}

// A collar and cuffs on a plain shirt.
std::vector<Shape> Plain(bool plate)
{
    const float cuff = plate ? 0.16f : 0.11f;
    return {{{0.36f, 1.0f}, {0.64f, 1.0f}, {0.5f, plate ? 0.80f : 0.84f}},
        {{1.0f - cuff - 0.05f, 0.0f}, {1.5f, 0.0f}, {1.5f, 1.0f}, {1.0f - cuff + 0.05f, 1.0f}},
        {{cuff + 0.05f, 0.0f}, {-0.5f, 0.0f}, {-0.5f, 1.0f}, {cuff - 0.05f, 1.0f}}};
}

std::vector<Shape> Stripes(bool plate)
{
    if (plate) return {Box(0.19f, 0.0f, 0.31f, 1.0f), Box(0.44f, 0.0f, 0.56f, 1.0f), Box(0.69f, 0.0f, 0.81f, 1.0f)};
    std::vector<Shape> stripes;
    for (float u = 0.1f; u < 0.95f; u += 0.16f) stripes.push_back(Box(u, 0.0f, u + 0.08f, 1.0f));
    return stripes;
}

std::vector<Shape> Hoops(bool plate)
{
    if (plate) return {Box(0.0f, 0.12f, 1.0f, 0.30f), Box(0.0f, 0.48f, 1.0f, 0.66f)};
    std::vector<Shape> hoops;
    for (float v = 0.1f; v < 0.9f; v += 0.2f) hoops.push_back(Box(0.0f, v, 1.0f, v + 0.1f));
    return hoops;
}

std::vector<Shape> Halves(bool /*plate*/)
{
    return {Box(0.5f, 0.0f, 1.0f, 1.0f)};
}

// From the left shoulder down to the right hem.
std::vector<Shape> Sash(bool plate)
{
    return {Band({0.12f, 0.92f}, {0.88f, 0.06f}, plate ? 0.12f : 0.09f)};
}

std::vector<Shape> Quarters(bool /*plate*/)
{
    return {Box(0.5f, 0.5f, 1.0f, 1.0f), Box(0.0f, 0.0f, 0.5f, 0.5f)};
}

const std::array<PatternShapes, JerseyPatternSprites::DESIGNS>& Patterns()
{
    static const std::array<PatternShapes, JerseyPatternSprites::DESIGNS> patterns{
        Plain, Stripes, Hoops, Halves, Sash, Quarters};
    return patterns;
}

std::string Name(int design, const char* layer, bool plate)
{
    return "jersey_" + std::to_string(design) + "_" + layer + (plate ? "_plate" : "");
}

} // namespace

std::string JerseyPatternSprites::PrimaryName(int design, bool plate)
{
    return Name(design, "primary", plate);
}

std::string JerseyPatternSprites::SecondaryName(int design, bool plate)
{
    return Name(design, "secondary", plate);
}

std::vector<Vec2> JerseyPatternSprites::ShirtOutline(float inset)
{
    return {{0.25f + inset, 0.05f + inset}, {0.75f - inset, 0.05f + inset}, {0.75f - inset, 0.62f},
        {0.95f - inset, 0.55f + inset}, {1.0f - inset, 0.78f}, {0.68f, 0.95f - inset}, {0.32f, 0.95f - inset},
        {0.0f + inset, 0.78f}, {0.05f + inset, 0.55f + inset}, {0.25f + inset, 0.62f}};
}

void JerseyPatternSprites::RegisterMissing()
{
    auto& sprites = platform::render::SpriteRegistry::Shared();
    if (sprites.Contains(PrimaryName(1, false))) return;
    for (const bool plate : {false, true}) {
        const float inset = plate ? PLATE_INSET : PREVIEW_INSET;
        for (int design = 1; design <= DESIGNS; ++design) {
            sprites.Register(PrimaryName(design, plate),
                [inset](ShapePainter& p) { DrawOnShirt(p, inset, {Box(-1.0f, -1.0f, 2.0f, 2.0f)}); });
            sprites.Register(SecondaryName(design, plate),
                [inset, plate, shapes = Patterns()[std::size_t(design - 1)]](
                    ShapePainter& p) { DrawOnShirt(p, inset, shapes(plate)); });
        }
    }
}
