#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vec2.h"

// Fits the 2D collider on its object to the rectangle once the layout has settled: a box inset by
// `boxOffset` (fractions of width and height) on each side, a circle of the smaller half-side less
// `radiusOffset` of it.
class ColliderScaler : public platform::engine::Component {
public:
    static constexpr float SETTLE_DELAY = 0.3f;

    platform::math::Vec2 boxOffset{};
    float radiusOffset = 0.0f;
    bool isBox = false;
    bool isCircle = false;

    void UpdateCollider();

protected:
    void Awake() override;
};
