#pragma once

#include "platform/math/Vec2.h"
#include "platform/render/Color.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::render {
class ShapePainter;
}

// The shape work our drawn club designs share: pattern pieces in the unit square, cut to the
// convex pieces of a shirt or a shield, as the renderer fills only convex shapes.
namespace PatternShapes {

using Shape = std::vector<platform::math::Vec2>;

// The part of `subject` inside the convex `clip`.
Shape Clip(Shape subject, const Shape& clip);
Shape Box(float u0, float v0, float u1, float v1);
// A band along the line from `from` to `to`, `halfWidth` either side, running past both ends.
Shape Band(platform::math::Vec2 from, platform::math::Vec2 to, float halfWidth);
// Fills `uv` in `color` under the painter's tint; fewer than three points draw nothing.
void Fill(platform::render::ShapePainter& p, const Shape& uv, platform::render::Color color);
// Fills each of `shapes` cut to each of the convex `pieces`, in white.
void FillWithin(platform::render::ShapePainter& p, const std::vector<Shape>& pieces, const std::vector<Shape>& shapes);

// The unit square's top right and bottom left quarters.
std::vector<Shape> Quarters();

// The name of one of a kind's design pictures: "<kind>_<design>_primary" or "_secondary", with
// "_plate" after it for the plate's form.
std::string DesignName(std::string_view kind, int design, bool secondary, bool plate);

// The outline's convex pieces, its sides moved in by `inset`.
using Pieces = std::function<std::vector<Shape>(float inset)>;
// A design's pattern shapes, for the plate's form or the preview's.
using Pattern = std::function<std::vector<Shape>(int design, bool plate)>;
// Registers designs 1 to `designs` of `kind` in white for the game to tint, unless the shared
// registry holds them already (a reset of Core empties it): the primary picture is the whole
// outline, the secondary the design's pattern on it.
void RegisterDesigns(
    std::string_view kind, int designs, float previewInset, float plateInset, Pieces pieces, Pattern pattern);

} // namespace PatternShapes
