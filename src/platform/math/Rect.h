/*
 * Stores a rectangle as corner and size and derives the opposite corner on demand; a negative size
 * is kept as given.
 */
#pragma once

#include "platform/math/Vec2.h"

namespace platform::math {

// Axis-aligned rectangle given by its minimum corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open: the minimum edges are inside and the maximum edges outside, so of two rectangles
    // sharing an edge only one contains a point on it.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    constexpr bool Empty() const { return width <= 0.0f || height <= 0.0f; }

    static constexpr Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Rect Intersect(const Rect& other) const;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace platform::math
