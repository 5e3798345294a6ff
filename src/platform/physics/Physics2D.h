#pragma once

#include "platform/math/Vec2.h"

#include <cstdint>
#include <span>

namespace platform::physics {

class Collider2D;

// Overlap queries over the enabled colliders, in the order they were enabled. Results go into
// the caller's buffer, which caps their number: a query allocates nothing.
class Physics2D {
public:
    // Colliders on a layer of `mask` that overlap the axis-aligned box; returns how many were written.
    static int OverlapBoxNonAlloc(
        math::Vec2 center, math::Vec2 size, std::uint32_t mask, std::span<Collider2D*> results);
    static int OverlapCircleNonAlloc(
        math::Vec2 center, float radius, std::uint32_t mask, std::span<Collider2D*> results);

    static void Register(Collider2D& collider);
    static void Unregister(Collider2D& collider);
    static std::size_t Count();
};

} // namespace platform::physics
