/*
 * A caller sets the final anchors if the defaults do not fit, then starts or rewinds the move.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec2.h"

#include <memory>

namespace platform::gui {
class RectTransform;
}

namespace platform::tween {
class Sequence;
}

// Moves its rectangle's anchors to a final pair and back, on one kept sequence.
class MoveAnchorsAnimation : public platform::engine::Component {
public:
    // Read when the sequence is built; a later change takes effect with the next SetFinalAnchors.
    float animationDuration = 0.3f;
    platform::math::Vec2 finalAnchorMin{0.0f, 0.0f};
    // With the minimum at 0, 0 this default stretches the anchors over the whole parent.
    platform::math::Vec2 finalAnchorMax{1.0f, 1.0f};

    void SetFinalAnchors(platform::math::Vec2 min, platform::math::Vec2 max);
    void StartMove();
    void RewindMove();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BuildSequence();

    // Empty until Awake finds it.
    platform::engine::Ref<platform::gui::RectTransform> rect;
    std::shared_ptr<platform::tween::Sequence> sequence;
};
