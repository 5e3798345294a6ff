#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace platform::gui {
class RectTransform;
}

namespace platform::tween {
class Tween;
}

// The focus frame's glow: pulses its scale back and forth for as long as it is shown.
class TutorialGlowAnimation : public platform::engine::Component {
public:
    float animationScale = 1.05f;
    float animationDuration = 1.0f;

    void SetVisible(bool visible);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<platform::tween::Tween> animationTween;
};
