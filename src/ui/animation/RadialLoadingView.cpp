/*
 * Turns its rectangle with one endless tween. Enabling allows playing and starts it; disabling
 * stops it and makes Play do nothing until the next enabling. Play also does nothing while a spin
 * is active, so repeated calls do not stack turns.
 */
#include "ui/animation/RadialLoadingView.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"

using platform::engine::Ref;
using platform::gui::RectTransform;

void RadialLoadingView::OnEnable()
{
    canPlay = true;
    Play();
}

void RadialLoadingView::OnDisable()
{
    Stop();
    canPlay = false;
}

bool RadialLoadingView::IsSpinning() const
{
    return tween && tween->IsActive();
}

void RadialLoadingView::Play()
{
    if (!canPlay || IsSpinning()) {
        return;
    }
    const Ref<RectTransform> rect = GetComponent<RectTransform>();
    if (!rect) {
        return;
    }
    auto spin = platform::tween::TweenManager::Current().To<float>(
        this, [rect] { return rect ? rect->LocalRotation() : 0.0f; },
        [rect](float degrees) {
            if (rect) rect->SetLocalRotation(degrees);
        },
        -360.0f, animationDuration);
    // Relative to the angle at the start: from 30 degrees the turn ends at -330, the same
    // direction, so the loop shows no jump.
    spin->SetRelative();
    // Linear keeps the speed even where one turn meets the next.
    spin->SetEase(platform::tween::Ease::LINEAR).SetLoops(-1);
    tween = std::move(spin);
}

void RadialLoadingView::Stop()
{
    if (tween) {
        tween->Kill();
        tween.reset();
    }
}
