#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec2.h"

#include <memory>

namespace platform::gui {
class CanvasGroup;
class RectTransform;
} // namespace platform::gui

namespace platform::tween {
class Sequence;
}

// Marks, during the substitution steps, where a plate should be dropped: two corner brackets
// slide in around the measured plate while the mark fades in.
class TutorialPlateDropMarker : public platform::engine::Component {
public:
    static constexpr float TWEEN_DURATION = 0.2f;

    platform::engine::Ref<platform::gui::RectTransform> canvas;
    platform::engine::Ref<platform::gui::RectTransform> dummy;
    platform::engine::Ref<platform::gui::RectTransform> topLeftCorner;
    platform::engine::Ref<platform::gui::RectTransform> bottomRightCorner;
    platform::engine::Ref<platform::gui::CanvasGroup> canvasGroup;
    platform::math::Vec2 bottomRightStartingOffset{50.0f, -100.0f};
    platform::math::Vec2 topLeftStartingOffset{-50.0f, 100.0f};
    platform::math::Vec2 markSizeOffset{20.0f, 20.0f};

    // Measures the plate and builds the appear animation; does not show the mark.
    void SavePlateMeasures(const platform::gui::RectTransform& plate);
    void Animate();

protected:
    void Awake() override;

private:
    void FindParts();

    std::shared_ptr<platform::tween::Sequence> appearSequence;
};
