#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace platform::gui {
class Image;
class Material;
} // namespace platform::gui
namespace platform::tween {
class Sequence;
}

// The shine across a glow: the material's "_AnimationStep" runs from 0 to 1, rests, and again,
// while the image is shown.
class UIAlertGlowAnimation : public platform::engine::Component {
public:
    static constexpr float REPEAT_DELAY = 2.0f;
    static constexpr const char* ANIMATION_STEP = "_AnimationStep";

    float animationDuration = 1.0f;
    std::shared_ptr<platform::gui::Material> glowMaterial;
    platform::engine::Ref<platform::gui::Image> imageComponent;
    std::shared_ptr<platform::tween::Sequence> tweenSequence;

    void BuildSequence();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
