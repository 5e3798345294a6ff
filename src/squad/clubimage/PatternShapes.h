#pragma once

#include "platform/math/Vec2.h"
#include "platform/render/Color.h"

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

} // namespace PatternShapes
