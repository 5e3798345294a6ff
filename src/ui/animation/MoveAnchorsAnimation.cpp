/*
 * Moves both anchors of the rectangle on one paused sequence, which StartMove plays from the start
 * and RewindMove plays backwards. The end values are fixed when the tweens are made, so
 * SetFinalAnchors has to build the sequence again. Without a rectangle there is no sequence, and
 * both moves do nothing.
 */
#include "ui/animation/MoveAnchorsAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"

using platform::engine::Ref;
using platform::gui::RectTransform;
using platform::math::Vec2;

void MoveAnchorsAnimation::Awake()
{
    rect = GetComponent<RectTransform>();
    BuildSequence();
}

void MoveAnchorsAnimation::OnDestroy()
{
    if (sequence) sequence->Kill();
}

void MoveAnchorsAnimation::BuildSequence()
{
    if (sequence) sequence->Kill();
    // Cleared before the early return, so that StartMove and RewindMove cannot reach a killed
    // sequence.
    sequence.reset();
    if (!rect) {
        return;
    }
    auto& tweens = platform::tween::TweenManager::Current();
    const Ref<RectTransform> target = rect;
    auto toMin = tweens.To<Vec2>(
        this, [target] { return target ? target->AnchorMin() : Vec2{}; },
        [target](Vec2 anchor) {
            if (target) target->SetAnchorMin(anchor);
        },
        finalAnchorMin, animationDuration);
    auto toMax = tweens.To<Vec2>(
        this, [target] { return target ? target->AnchorMax() : Vec2{}; },
        [target](Vec2 anchor) {
            if (target) target->SetAnchorMax(anchor);
        },
        finalAnchorMax, animationDuration);
    sequence = tweens.CreateSequence(this);
    sequence->SetAutoKill(false);
    sequence->Pause();
    // Joined, not appended: both anchors move over the same time.
    sequence->Append(toMin).Join(toMax);
}

void MoveAnchorsAnimation::SetFinalAnchors(Vec2 min, Vec2 max)
{
    finalAnchorMin = min;
    finalAnchorMax = max;
    // Before Awake there is no rectangle yet, so this only keeps the values, and Awake builds with
    // them.
    BuildSequence();
}

void MoveAnchorsAnimation::StartMove()
{
    if (sequence) sequence->Restart();
}

void MoveAnchorsAnimation::RewindMove()
{
    if (sequence) sequence->PlayBackwards();
}
