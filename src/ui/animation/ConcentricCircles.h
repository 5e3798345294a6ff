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

// A ring effect on its picture: shown, spread by its material's "_AnimationStep" with an
// overshoot at the end, then hidden.
class ConcentricCircles : public platform::engine::Component {
public:
    float animationDuration = 0.8f;

    void StartAnimation();
    const std::shared_ptr<platform::gui::Material>& GetMaterial() const { return material; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<platform::gui::Material> material;
    platform::engine::Ref<platform::gui::Image> image;
    std::shared_ptr<platform::tween::Sequence> sequence;
};
