#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vec2.h"

namespace platform::physics {

// A 2D touch or trigger area on a rectangle's object: a box or a circle around the rectangle's
// middle plus `offset`, in the rectangle's own units, so it moves and scales with the object.
// Only enabled colliders on active objects take part in overlap queries.
class Collider2D : public engine::Component {
public:
    enum class Shape { BOX, CIRCLE };

    Shape shape = Shape::BOX;
    math::Vec2 offset{};
    // The box's size; zero stands for the rectangle's own size.
    math::Vec2 size{};
    float radius = 0.0f;
    int layer = 0;

    bool IsBox() const { return shape == Shape::BOX; }
    bool IsCircle() const { return shape == Shape::CIRCLE; }

    // Where the area is on the screen, and how big: the size and radius times the world scale.
    math::Vec2 WorldCenter() const;
    math::Vec2 WorldSize() const;
    float WorldRadius() const;
    // Local size of the box, the rectangle's size where `size` is zero.
    math::Vec2 BoxSize() const;
    // The object's world scale per axis.
    math::Vec2 WorldScale() const;

    bool OverlapsBox(math::Vec2 center, math::Vec2 boxSize) const;
    bool OverlapsCircle(math::Vec2 center, float circleRadius) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform::physics
