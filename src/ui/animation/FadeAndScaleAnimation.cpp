/*
 * Fades and scales a popup with two sequences, one for showing and one for hiding. SetUp finds the
 * targets, and AddScale and AddFade put each target in its hidden state and give both sequences a
 * tween for it. Starting one sequence pauses the other, as they write the same values. SetUp runs
 * once, from Awake or from the first start, so later changes to the targets, ranges or duration do
 * not reach the tweens already built.
 */
#include "ui/animation/FadeAndScaleAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "platform/tween/TweenManager.h"

using platform::engine::Ref;
using platform::gui::CanvasGroup;
using platform::gui::RectTransform;
using platform::tween::TweenManager;

namespace {

constexpr float SHOW_START = 0.02f;

} // namespace

void FadeAndScaleAnimation::Awake()
{
    SetUp();
}

void FadeAndScaleAnimation::SetUp()
{
    if (initialized) {
        return;
    }
    initialized = true;
    // Left empty by the template: fade the whole popup, scale its window.
    if (!fadingCanvasGroup && fadingCanvasGroups.empty()) fadingCanvasGroup = GetComponent<CanvasGroup>();
    if (!scalingRect) scalingRect = platform::gui::ui::Part<RectTransform>(GetGameObject(), "Window");
    auto& tweens = TweenManager::Current();
    showSequence = tweens.CreateSequence(this);
    hideSequence = tweens.CreateSequence(this);
    // Both must survive their end to be restarted, and neither may play before it is asked to.
    for (auto* sequence : {showSequence.get(), hideSequence.get()}) {
        sequence->SetAutoKill(false);
        sequence->Pause();
    }
    // The two short waits let the popup's first layout settle before it moves.
    showSequence->AppendInterval(SHOW_START).AppendInterval(0.001f);

    for (auto& group : fadingCanvasGroups) {
        if (!group) continue;
        // A listed group without a rectangle is only faded.
        if (auto rect = group->GetComponent<RectTransform>()) AddScale(*rect);
        AddFade(*group);
    }
    if (scalingRect) AddScale(*scalingRect);
    if (fadingCanvasGroup) AddFade(*fadingCanvasGroup);
}

void FadeAndScaleAnimation::AddScale(RectTransform& rect)
{
    Ref<RectTransform> target(rect);
    // Set to the hidden scale at once, so the popup is not seen at its final size before the show.
    // With the defaults it goes from 1.1 to 1 on show and back to 1.1 on hide.
    rect.SetLocalScale({scaleRange.y, scaleRange.y});
    auto scaleTo = [this, target](float end) {
        // Reading x is enough, since both axes are written with the same number.
        return TweenManager::Current().To<float>(
            this, [target] { return target ? target->LocalScale().x : 1.0f; },
            [target](float s) {
                if (target) target->SetLocalScale({s, s});
            },
            end, animationDuration);
    };
    // Inserted at a fixed time rather than appended, so all targets move side by side. With the
    // default duration the show moves from 0.02 to 0.27 seconds, and the hide from 0 to 0.25.
    showSequence->Insert(SHOW_START, scaleTo(scaleRange.x));
    hideSequence->Insert(0.0f, scaleTo(scaleRange.y));
}

void FadeAndScaleAnimation::AddFade(CanvasGroup& group)
{
    Ref<CanvasGroup> target(group);
    // Hidden from the start, like the scale; the show brings it up to alphaRange.y.
    group.alpha = alphaRange.x;
    auto fadeTo = [this, target](float end) {
        return TweenManager::Current().To<float>(
            this, [target] { return target ? target->alpha : 0.0f; },
            [target](float a) {
                if (target) target->alpha = a;
            },
            end, animationDuration);
    };
    showSequence->Insert(SHOW_START, fadeTo(alphaRange.y));
    hideSequence->Insert(0.0f, fadeTo(alphaRange.x));
}

void FadeAndScaleAnimation::StartShowAnimation(std::function<void()> onComplete)
{
    SetUp();
    // The two would fight over the same values, and the one left behind would still call back.
    hideSequence->Pause();
    showSequence->OnComplete(std::move(onComplete));
    showSequence->Restart();
}

void FadeAndScaleAnimation::StartHideAnimation(std::function<void()> onComplete)
{
    SetUp();
    // A paused show does not reach its end, so a show cut short by a hide does not call its
    // onComplete.
    showSequence->Pause();
    hideSequence->OnComplete(std::move(onComplete));
    hideSequence->Restart();
}
