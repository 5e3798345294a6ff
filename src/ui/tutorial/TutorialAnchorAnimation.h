#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::gui {
class Image;
class RectTransform;
} // namespace platform::gui

struct TutorialStep;

// Moves the tutorial's figure and speech bubble to each step's place on the screen.
class TutorialAnchorAnimation : public platform::engine::Component {
public:
    static constexpr float IMMEDIATE_DURATION = 0.0001f;

    float animationDuration = 0.3f;
    platform::engine::Ref<platform::gui::RectTransform> figure;
    platform::engine::Ref<platform::gui::RectTransform> bubble;
    platform::engine::Ref<platform::gui::Image> figureImage;

    // Null does nothing; `immediate` still runs through a (near zero) tween.
    void UpdateToStep(const TutorialStep* step, bool immediate);

protected:
    void Awake() override;
};
