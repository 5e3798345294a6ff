#include "squad/clubimage/CrestPatternSprites.h"

#include "squad/clubimage/PatternShapes.h"

#include <array>
#include <functional>

namespace {

using Shape = PatternShapes::Shape;
using PatternShapes::Band;
using PatternShapes::Box;
using PatternShapes::Clip;
using Charge = std::function<std::vector<Shape>()>;

// The preview's shield is set in as its own primary layer is; the plate's fills its picture.
constexpr float PREVIEW_INSET = 0.04f;
constexpr float PLATE_INSET = 0.0f;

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

const std::array<Charge, CrestPatternSprites::DESIGNS>& Charges()
{
    static const std::array<Charge, CrestPatternSprites::DESIGNS> charges{
        Chief, Pale, Bend, PerPale, Chevron, PatternShapes::Quarters};
    return charges;
}

} // namespace

std::string CrestPatternSprites::PrimaryName(int design, bool plate)
{
    return PatternShapes::DesignName("crest", design, false, plate);
}

std::string CrestPatternSprites::SecondaryName(int design, bool plate)
{
    return PatternShapes::DesignName("crest", design, true, plate);
}

std::vector<platform::math::Vec2> CrestPatternSprites::ShieldOutline(float inset)
{
    return {{0.1f + inset, 0.95f - inset}, {0.9f - inset, 0.95f - inset}, {0.9f - inset, 0.45f}, {0.5f, 0.03f + inset},
        {0.1f + inset, 0.45f}};
}

void CrestPatternSprites::RegisterMissing()
{
    PatternShapes::RegisterDesigns(
        "crest", DESIGNS, PREVIEW_INSET, PLATE_INSET,
        [](float inset) { return std::vector<Shape>{ShieldOutline(inset)}; },
        [](int design, bool /*plate*/) { return Charges()[std::size_t(design - 1)](); });
}
