/*
 * Keeps one process-wide list of collider pointers, which it does not own, and scans it from front
 * to back for each overlap query. The box and circle queries share the same loop and differ only
 * in the test they pass in. The list has no lock of its own; both queries carry a main-thread
 * check.
 */
#include "platform/physics/Physics2D.h"

#include "platform/engine/ThreadCheck.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsLayers.h"

#include <algorithm>
#include <vector>

namespace platform::physics {

namespace {

// Enabled colliders only: each leaves on disable, which destruction runs first.
std::vector<Collider2D*>& Enabled()
{
    static std::vector<Collider2D*> colliders;
    return colliders;
}

template <class Test>
int Query(std::uint32_t mask, std::span<Collider2D*> results, Test&& overlaps)
{
    int found = 0;
    for (Collider2D* collider : Enabled()) {
        // Tested before writing, so an empty buffer yields 0. A result equal to the buffer's size
        // may mean that further overlaps were left out.
        if (std::size_t(found) >= results.size()) break;
        // The cheap layer test runs first and spares other layers the transform work.
        if (!PhysicsLayers::InMask(collider->layer, mask) || !overlaps(*collider)) continue;
        results[std::size_t(found++)] = collider;
    }
    return found;
}

} // namespace

int Physics2D::OverlapBoxNonAlloc(
    math::Vec2 center, math::Vec2 size, std::uint32_t mask, std::span<Collider2D*> results)
{
    CLUB_ASSERT_MAIN_THREAD("Physics2D::OverlapBoxNonAlloc");
    return Query(mask, results, [&](const Collider2D& c) { return c.OverlapsBox(center, size); });
}

int Physics2D::OverlapCircleNonAlloc(
    math::Vec2 center, float radius, std::uint32_t mask, std::span<Collider2D*> results)
{
    CLUB_ASSERT_MAIN_THREAD("Physics2D::OverlapCircleNonAlloc");
    return Query(mask, results, [&](const Collider2D& c) { return c.OverlapsCircle(center, radius); });
}

void Physics2D::Register(Collider2D& collider)
{
    auto& all = Enabled();
    // A second registration changes nothing, so no collider appears twice in one result.
    if (std::find(all.begin(), all.end(), &collider) == all.end()) all.push_back(&collider);
}

void Physics2D::Unregister(Collider2D& collider)
{
    auto& all = Enabled();
    // Keeps the order of the remaining colliders; an unknown one is ignored.
    all.erase(std::remove(all.begin(), all.end(), &collider), all.end());
}

std::size_t Physics2D::Count()
{
    return Enabled().size();
}

} // namespace platform::physics
