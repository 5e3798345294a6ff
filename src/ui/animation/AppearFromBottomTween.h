#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace platform::gui {
class Image;
class Material;
} // namespace platform::gui

namespace platform::tween {
class Tween;
}

// Reveals its picture from the bottom up, or hides it back down, through its material's
// "_ScrollY" (1 hidden, 0 shown).
class AppearFromBottomTween : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Image> image;
    float animationDuration = 0.5f;

    void PlayAppearTween();
    void PlayDisappearTween();
    const std::shared_ptr<platform::gui::Material>& ScrollMaterial() const { return scrollMaterial; }

protected:
    void Awake() override;

private:
    void ScrollTo(float end);

    std::shared_ptr<platform::gui::Material> scrollMaterial;
    std::shared_ptr<platform::tween::Tween> tween;
};
