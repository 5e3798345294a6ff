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

// The glow a plate plays after a swap: the glow picture shows, its material's step runs from 0
// to 1, and it hides again. Built once and restarted.
class PlayerPlateGlowAnimation : public platform::engine::Component {
public:
    static constexpr const char* ANIMATION_STEP = "_AnimationStep";
    static constexpr const char* GLOW = "Glow";

    float animationDuration = 0.5f;
    // The child named GLOW when left empty.
    platform::engine::Ref<platform::gui::Image> glowImage;

    void StartGlowAnimation();
    bool IsPlaying() const;

protected:
    void Awake() override;

private:
    std::shared_ptr<platform::gui::Material> glowMaterial;
    std::shared_ptr<platform::tween::Sequence> glowSequence;
};
