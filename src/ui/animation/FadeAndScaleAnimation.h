#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec2.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::gui {
class CanvasGroup;
class RectTransform;
} // namespace platform::gui

namespace platform::tween {
class Sequence;
}

// The show and hide of a popup: its groups grow from a slightly larger scale while fading in,
// and shrink back while fading out. Both sequences are built once and kept for restarting.
class FadeAndScaleAnimation : public platform::engine::Component {
public:
    float animationDuration = 0.25f;
    platform::engine::Ref<platform::gui::RectTransform> scalingRect;
    // x the shown scale, y the hidden one.
    platform::math::Vec2 scaleRange{1.0f, 1.1f};
    platform::engine::Ref<platform::gui::CanvasGroup> fadingCanvasGroup;
    // x the hidden opacity, y the shown one.
    platform::math::Vec2 alphaRange{0.0f, 1.0f};
    std::vector<platform::engine::Ref<platform::gui::CanvasGroup>> fadingCanvasGroups;

    void StartShowAnimation(std::function<void()> onComplete);
    void StartHideAnimation(std::function<void()> onComplete);

protected:
    void Awake() override;

private:
    void SetUp();
    void AddScale(platform::gui::RectTransform& rect);
    void AddFade(platform::gui::CanvasGroup& group);

    std::shared_ptr<platform::tween::Sequence> showSequence;
    std::shared_ptr<platform::tween::Sequence> hideSequence;
    bool initialized = false;
};
