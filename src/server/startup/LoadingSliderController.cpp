/*
 * Eases the slider from whatever it shows now to the last reported progress. SetRealProgress
 * stores the target and restarts the animation, and each restart kills the running tween first, so
 * two tweens do not pull at the slider together. SetShown skips the easing and writes the value
 * directly.
 */
#include "server/startup/LoadingSliderController.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Slider.h"
#include "platform/tween/TweenManager.h"

#include <cmath>

using platform::engine::Ref;
using platform::gui::Slider;
using platform::tween::TweenManager;

void LoadingSliderController::Awake()
{
    if (!slider) slider = GetGameObject().GetComponentInChildren<Slider>(true);
}

void LoadingSliderController::Start()
{
    SetShown(START_PROGRESS);
}

void LoadingSliderController::SetRealProgress(float progress)
{
    realProgress = progress;
    RestartBarAnimation();
}

void LoadingSliderController::ResetShowingProgress()
{
    SetShown(START_PROGRESS);
    RestartBarAnimation();
}

void LoadingSliderController::SetShowingProgressFull()
{
    KillBarTween();
    AnimateTo(realProgress, FULL_DURATION);
}

float LoadingSliderController::ShownProgress() const
{
    return slider ? slider->Value() : 0.0f;
}

void LoadingSliderController::KillBarTween()
{
    if (barTween) {
        barTween->Kill();
        barTween = nullptr;
    }
}

void LoadingSliderController::RestartBarAnimation()
{
    KillBarTween();
    float duration = updateSpeed;
    if (!timeBased) {
        // Here the distance sets the time: from 0.4 to 0.9 at 0.5 units per second takes 1 s. A
        // speed of zero or less gives a duration of 0 instead of a division by zero.
        duration = updateSpeed > 0.0f ? std::fabs(realProgress - ShownProgress()) / updateSpeed : 0.0f;
    }
    AnimateTo(realProgress, duration);
}

void LoadingSliderController::AnimateTo(float target, float duration)
{
    Ref<Slider> bar = slider;
    auto tween = TweenManager::Current().To<float>(
        this, [bar] { return bar ? bar->Value() : 0.0f; },
        [bar](float value) {
            if (bar) bar->SetValue(value);
        },
        target, duration);
    barTween = tween;
}

void LoadingSliderController::SetShown(float value)
{
    if (slider) slider->SetValue(value);
}
