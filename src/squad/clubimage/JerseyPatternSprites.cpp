/*
 * Describes the shirt designs as shapes in the unit square, with v growing upwards, and hands them
 * to PatternShapes for registration. The outline is split into convex pieces, and each design
 * supplies convex pattern shapes that are cut to those pieces when drawn. Patterns may therefore
 * run past the shirt's edge without showing there.
 */
#include "squad/clubimage/JerseyPatternSprites.h"

#include "squad/clubimage/PatternShapes.h"

#include <array>
#include <functional>
#include <utility>

using platform::math::Vec2;

namespace {

using Shape = PatternShapes::Shape;
using PatternShapes::Band;
using PatternShapes::Box;
using PatternShapes::Clip;
using DesignShapes = std::function<std::vector<Shape>(bool plate)>;

// The plate's small shirt has the plate jersey's outline; the preview's is set in a little, as the
// preview's own primary layer is.
constexpr float PLATE_INSET = 0.0f;
constexpr float PREVIEW_INSET = 0.02f;

// The shirt as convex pieces, as the renderer fills only convex shapes: the body and both sleeves.
std::vector<Shape> ShirtPieces(float inset)
{
    const Shape outline = JerseyPatternSprites::ShirtOutline(inset);
    // These two cuts must follow the body's sides in ShirtOutline: they pass through the inward
    // corners under the arms, which are what make the outline not convex. With inset 0.02 they lie
    // at 0.27 and 0.73.
    const float left = 0.25f + inset;
    const float right = 0.75f - inset;
    return {Clip(outline, Box(-1.0f, -1.0f, left, 2.0f)), Clip(outline, Box(left, -1.0f, right, 2.0f)),
        Clip(outline, Box(right, -1.0f, 2.0f, 2.0f))};
}

// A collar and cuffs on a plain shirt.
std::vector<Shape> Plain(bool plate)
{
    // The cuffs' inner edges slant with the sleeves: for the preview the right one runs from 0.84
    // at the foot to 0.94 at the top, and the left mirrors it. The two cuffs wind in opposite
    // directions, which Clip accepts.
    const float cuff = plate ? 0.16f : 0.11f;
    return {{{0.36f, 1.0f}, {0.64f, 1.0f}, {0.5f, plate ? 0.80f : 0.84f}},
        {{1.0f - cuff - 0.05f, 0.0f}, {1.5f, 0.0f}, {1.5f, 1.0f}, {1.0f - cuff + 0.05f, 1.0f}},
        {{cuff + 0.05f, 0.0f}, {-0.5f, 0.0f}, {-0.5f, 1.0f}, {cuff - 0.05f, 1.0f}}};
}

std::vector<Shape> Stripes(bool plate)
{
    if (plate) return {Box(0.19f, 0.0f, 0.31f, 1.0f), Box(0.44f, 0.0f, 0.56f, 1.0f), Box(0.69f, 0.0f, 0.81f, 1.0f)};
    std::vector<Shape> stripes;
    // Gives six stripes, starting at 0.10, 0.26 and so on to 0.90; each is 0.08 wide with a gap as
    // wide, and the last ends at 0.98.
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

const std::array<DesignShapes, JerseyPatternSprites::DESIGNS>& Patterns()
{
    // Design n sits at index n - 1. Raising DESIGNS without adding an entry leaves an empty
    // function, which throws when called.
    static const std::array<DesignShapes, JerseyPatternSprites::DESIGNS> patterns{
        Plain, Stripes, Hoops, Halves, Sash, [](bool) { return PatternShapes::Quarters(); }};
    return patterns;
}

} // namespace

std::string JerseyPatternSprites::PrimaryName(int design, bool plate)
{
    return PatternShapes::DesignName("jersey", design, false, plate);
}

std::string JerseyPatternSprites::SecondaryName(int design, bool plate)
{
    return PatternShapes::DesignName("jersey", design, true, plate);
}

std::vector<Vec2> JerseyPatternSprites::ShirtOutline(float inset)
{
    // Runs from the hem's left corner along the hem, up the right side, round the right sleeve,
    // across the shoulders and back down the left.
    return {{0.25f + inset, 0.05f + inset}, {0.75f - inset, 0.05f + inset}, {0.75f - inset, 0.62f},
        {0.95f - inset, 0.55f + inset}, {1.0f - inset, 0.78f}, {0.68f, 0.95f - inset}, {0.32f, 0.95f - inset},
        {0.0f + inset, 0.78f}, {0.05f + inset, 0.55f + inset}, {0.25f + inset, 0.62f}};
}

void JerseyPatternSprites::RegisterMissing()
{
    // The index is unchecked; it holds because designs are asked for from 1 to DESIGNS only.
    PatternShapes::RegisterDesigns("jersey", DESIGNS, PREVIEW_INSET, PLATE_INSET, ShirtPieces,
        [](int design, bool plate) { return Patterns()[std::size_t(design - 1)](plate); });
}
