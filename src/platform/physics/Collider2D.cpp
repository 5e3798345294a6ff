/*
 * Works out a collider's area in world space from its RectTransform and tests it against a given
 * box or circle. Nothing is cached: each test reads the transform again. The shape selects box
 * against box, box against circle or circle against circle, and the comparisons are strict, so
 * areas that merely touch do not overlap. Enabling and disabling a collider adds it to and removes
 * it from the list Physics2D searches.
 */
#include "platform/physics/Collider2D.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

namespace platform::physics {

namespace {

bool BoxesOverlap(math::Vec2 c1, math::Vec2 s1, math::Vec2 c2, math::Vec2 s2)
{
    // Sizes are full extents, so the distance is doubled: widths 4 and 2 overlap while the centres
    // are less than 3 apart.
    return std::abs(c1.x - c2.x) * 2.0f < s1.x + s2.x && std::abs(c1.y - c2.y) * 2.0f < s1.y + s2.y;
}

bool BoxCircleOverlap(math::Vec2 center, math::Vec2 boxSize, math::Vec2 circle, float r)
{
    // The point of the box nearest the circle's centre; a centre inside the box is its own nearest
    // point, at distance zero.
    const float nx = std::clamp(circle.x, center.x - boxSize.x * 0.5f, center.x + boxSize.x * 0.5f);
    const float ny = std::clamp(circle.y, center.y - boxSize.y * 0.5f, center.y + boxSize.y * 0.5f);
    const float dx = circle.x - nx;
    const float dy = circle.y - ny;
    return dx * dx + dy * dy < r * r;
}

} // namespace

math::Vec2 Collider2D::WorldScale() const
{
    auto rect = GetComponent<gui::RectTransform>();
    if (!rect) return {1.0f, 1.0f};
    const auto& m = rect->LocalToWorld();
    // Lengths of the transformed axes, so rotation does not change them and mirroring still gives
    // a positive scale.
    return {std::hypot(m.a, m.b), std::hypot(m.c, m.d)};
}

math::Vec2 Collider2D::BoxSize() const
{
    // One non-zero axis is enough to use `size` whole: {5, 0} keeps its zero height.
    if (size.x != 0.0f || size.y != 0.0f) return size;
    auto rect = GetComponent<gui::RectTransform>();
    return rect ? rect->Size() : math::Vec2{};
}

math::Vec2 Collider2D::WorldCenter() const
{
    auto rect = GetComponent<gui::RectTransform>();
    if (!rect) return offset;
    const math::Rect local = rect->GetRect();
    // The offset is added before the transform, so it turns and scales with the object.
    return rect->LocalToWorld().Apply(
        {local.x + local.width * 0.5f + offset.x, local.y + local.height * 0.5f + offset.y});
}

math::Vec2 Collider2D::WorldSize() const
{
    const math::Vec2 s = WorldScale();
    const math::Vec2 local = BoxSize();
    return {local.x * s.x, local.y * s.y};
}

float Collider2D::WorldRadius() const
{
    const math::Vec2 s = WorldScale();
    // The larger axis wins, keeping the area a circle: radius 10 at scale (2, 3) gives 30.
    return radius * std::max(s.x, s.y);
}

bool Collider2D::OverlapsBox(math::Vec2 center, math::Vec2 boxSize) const
{
    if (IsBox()) return BoxesOverlap(WorldCenter(), WorldSize(), center, boxSize);
    return BoxCircleOverlap(center, boxSize, WorldCenter(), WorldRadius());
}

bool Collider2D::OverlapsCircle(math::Vec2 center, float circleRadius) const
{
    if (IsBox()) return BoxCircleOverlap(WorldCenter(), WorldSize(), center, circleRadius);
    const math::Vec2 c = WorldCenter();
    const float dx = c.x - center.x;
    const float dy = c.y - center.y;
    const float reach = WorldRadius() + circleRadius;
    return dx * dx + dy * dy < reach * reach;
}

void Collider2D::OnEnable()
{
    Physics2D::Register(*this);
}

void Collider2D::OnDisable()
{
    Physics2D::Unregister(*this);
}

} // namespace platform::physics
