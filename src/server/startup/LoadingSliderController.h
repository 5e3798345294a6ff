#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace platform::gui {
class Slider;
}
namespace platform::tween {
class Tween;
}

// The loading bar: it eases toward the progress the start-up reports instead of jumping.
class LoadingSliderController : public platform::engine::Component {
public:
    static constexpr float START_PROGRESS = 0.2f;
    static constexpr float FULL_DURATION = 0.2f;

    // Seconds per animation when timeBased, else bar units per second.
    float updateSpeed = 1.0f;
    bool timeBased = true;
    platform::engine::Ref<platform::gui::Slider> slider;
    float realProgress = 0.0f;
    std::shared_ptr<platform::tween::Tween> barTween;

    void SetRealProgress(float progress);
    void ResetShowingProgress();
    void SetShowingProgressFull();
    float ShownProgress() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void KillBarTween();
    void AnimateTo(float target, float duration);
    void RestartBarAnimation();
    void SetShown(float value);
};
