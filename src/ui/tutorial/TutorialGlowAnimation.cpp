/*
 * Pulses the object's scale while it is active. SetVisible only switches the object on or off;
 * OnEnable and OnDisable start and stop the tween.
 */
#include "ui/tutorial/TutorialGlowAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"

using platform::engine::Ref;
using platform::gui::RectTransform;

void TutorialGlowAnimation::SetVisible(bool visible)
{
    GetGameObject().SetActive(visible);
}

void TutorialGlowAnimation::OnEnable()
{
    Ref<RectTransform> rect = GetComponent<RectTransform>();
    if (!rect) return;
    // A killed pulse can leave the scale part way, say at 1.03, so each one starts again from 1.
    rect->SetLocalScale({1.0f, 1.0f});
    auto tween = platform::tween::TweenManager::Current().To<float>(
        this, [rect] { return rect ? rect->LocalScale().x : 1.0f; },
        [rect](float value) {
            if (rect) rect->SetLocalScale({value, value});
        },
        animationScale, animationDuration);
    // Loops without end, from 1 to 1.05 and back with the default values, so OnDisable has to kill
    // it.
    tween->SetLoops(-1, platform::tween::LoopType::YOYO);
    animationTween = tween;
}

void TutorialGlowAnimation::OnDisable()
{
    if (animationTween && animationTween->IsPlaying()) animationTween->Kill();
    animationTween.reset();
}
