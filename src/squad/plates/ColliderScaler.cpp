/*
 * Waits for SETTLE_DELAY after Awake, then sizes the collider from the rectangle's current size.
 */
#include "squad/plates/ColliderScaler.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>

void ColliderScaler::Awake()
{
    platform::tween::TweenManager::Current().DelayedCall(this, SETTLE_DELAY, [this] { UpdateCollider(); });
}

void ColliderScaler::UpdateCollider()
{
    auto collider = GetComponent<platform::physics::Collider2D>();
    auto rect = GetComponent<platform::gui::RectTransform>();
    if (!collider || !rect) return;
    const platform::math::Vec2 size = rect->Size();
    isBox = collider->IsBox();
    isCircle = collider->IsCircle();
    if (isBox) {
        // The inset comes off both sides, hence the factor two: 200 by 100 with offsets 0.1 and 0
        // gives 160 by 100.
        collider->size = {size.x - 2.0f * size.x * boxOffset.x, size.y - 2.0f * size.y * boxOffset.y};
    } else if (isCircle) {
        const float m = std::min(size.x, size.y);
        // The offset is a fraction of the whole shorter side: m = 100 with 0.1 gives 50 - 10 = 40.
        collider->radius = m * 0.5f - m * radiusOffset;
    }
}
