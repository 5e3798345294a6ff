#include "squad/clubimage/CrestPatternSprites.h"

#include "platform/render/SpriteRegistry.h"
#include "squad/clubimage/PatternShapes.h"

#include <array>
#include <functional>

using platform::render::ShapePainter;

namespace {

using Shape = PatternShapes::Shape;
using PatternShapes::Band;
using PatternShapes::Box;
using PatternShapes::Clip;
using Charge = std::function<std::vector<Shape>()>;

// The preview's shield is set in as its own primary layer is; the plate's fills its picture.
constexpr float PREVIEW_INSET = 0.04f;
constexpr float PLATE_INSET = 0.0f;

void DrawOnShield(ShapePainter& p, float inset, const std::vector<Shape>& shapes)
{
    PatternShapes::FillWithin(p, {CrestPatternSprites::ShieldOutline(inset)}, shapes);
}

// A band across the top.
std::vector<Shape> Chief()
{
    return {Box(0.0f, 0.70f, 1.0f, 1.0f)};
}

// A broad upright stripe down the middle.
std::vector<Shape> Pale()
{
    return {Box(0.39f, 0.0f, 0.61f, 1.0f)};
}

// From the top left corner down to the right.
std::vector<Shape> Bend()
{
    return {Band({0.1f, 0.95f}, {0.9f, 0.15f}, 0.11f)};
}

std::vector<Shape> PerPale()
{
    return {Box(0.5f, 0.0f, 1.0f, 1.0f)};
}

// An upturned V; each arm is cut at the middle so the two never overlap.
std::vector<Shape> Chevron()
{
    return {Clip(Band({0.05f, 0.25f}, {0.5f, 0.68f}, 0.08f), Box(-1.0f, -1.0f, 0.5f, 2.0f)),
        Clip(Band({0.5f, 0.68f}, {0.95f, 0.25f}, 0.08f), Box(0.5f, -1.0f, 2.0f, 2.0f))};
}

std::vector<Shape> Quarterly()
{
    return {Box(0.5f, 0.5f, 1.0f, 1.0f), Box(0.0f, 0.0f, 0.5f, 0.5f)};
}

const std::array<Charge, CrestPatternSprites::DESIGNS>& Charges()
{
    static const std::array<Charge, CrestPatternSprites::DESIGNS> charges{
        Chief, Pale, Bend, PerPale, Chevron, Quarterly};
    return charges;
}

std::string Name(int design, const char* layer, bool plate)
{
    return "crest_" + std::to_string(design) + "_" + layer + (plate ? "_plate" : "");
}

} // namespace

std::string CrestPatternSprites::PrimaryName(int design, bool plate)
{
    return Name(design, "primary", plate);
}

std::string CrestPatternSprites::SecondaryName(int design, bool plate)
{
    return Name(design, "secondary", plate);
}

std::vector<platform::math::Vec2> CrestPatternSprites::ShieldOutline(float inset)
{
    return {{0.1f + inset, 0.95f - inset}, {0.9f - inset, 0.95f - inset}, {0.9f - inset, 0.45f}, {0.5f, 0.03f + inset},
        {0.1f + inset, 0.45f}};
}

void CrestPatternSprites::RegisterMissing()
{
    auto& sprites = platform::render::SpriteRegistry::Shared();
    if (sprites.Contains(PrimaryName(1, false))) return;
    for (const bool plate : {false, true}) {
        const float inset = plate ? PLATE_INSET : PREVIEW_INSET;
        for (int design = 1; design <= DESIGNS; ++design) {
            sprites.Register(PrimaryName(design, plate),
                [inset](ShapePainter& p) { DrawOnShield(p, inset, {Box(-1.0f, -1.0f, 2.0f, 2.0f)}); });
            sprites.Register(
                SecondaryName(design, plate), [inset, charge = Charges()[std::size_t(design - 1)]](ShapePainter& p) {
                    DrawOnShield(p, inset, charge());
                });
        }
    }
}
