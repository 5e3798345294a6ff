/*
 * Moves a panel between two stored pairs of anchors with two tween sequences, which InitSequences
 * builds and which are restarted for each move. After OnCreated gives isFolded its first value, a
 * callback at time zero of the sequence changes it, not Fold or Unfold themselves, and their
 * guards depend on that. Anchors and phase order are copied into the tweens while building, so
 * changing them later has no effect on the animation until InitSequences runs again.
 */
#include "ui/folding/BasePushComponent.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/sound/SoundManager.h"
#include "core/util/VisibilityExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"

using platform::engine::Ref;
using platform::gui::RectTransform;
using platform::math::Vec2;
using platform::tween::Sequence;
using platform::tween::TweenManager;

void BasePushComponent::Awake()
{
    // The setup sits in a virtual method so that a subclass can extend it, as PushingComponent
    // does to add steps once the sequences exist.
    OnCreated();
}

void BasePushComponent::OnCreated()
{
    panelRect = GetComponent<RectTransform>();
    isFolded = isFoldedAtStart;
    InitSequences();
    // Uses the same fade as the animations, but with a duration so close to zero that the groups
    // take their starting state practically at once.
    UpdateCanvasGroups(isFolded, 0.0001f);
    if (isFolded) {
        SetAnchorsFromFolded();
    } else {
        SetAnchorsFromUnfolded();
    }
    if (collapseOnPageSwipe && Core::events) {
        pageChanged
            = Core::events->Subscribe(EventSystems::Callback<&BasePushComponent::OnSwipeNavigationPageChanged>(this));
    }
}

void BasePushComponent::OnDisable()
{
    // Only a panel that uses the back button is folded here; others stay unfolded through a
    // disable.
    if (!isFolded && usesHardwareBackButton) Fold();
}

void BasePushComponent::OnDestroy()
{
    // Gone, it must not stay on the stack where it would stop the back key at itself.
    if (Core::hardwareBackButtonBehavior) Core::hardwareBackButtonBehavior->RemoveItem(*this);
}

void BasePushComponent::InitSequences()
{
    auto make = [this] {
        auto sequence = TweenManager::Current().CreateSequence(*this);
        // Kept after finishing and paused from the start, since Fold and Unfold restart these same
        // objects every time.
        sequence->SetAutoKill(false);
        sequence->SetEase(platform::tween::Ease::LINEAR);
        sequence->Pause();
        return sequence;
    };
    foldAnimation = make();
    unfoldAnimation = make();
    AddFoldingTweens(*foldAnimation);
    AddUnfoldingTweens(*unfoldAnimation);
}

void BasePushComponent::AddFoldingTweens(Sequence& sequence)
{
    AddPhases(sequence, true);
}

void BasePushComponent::AddUnfoldingTweens(Sequence& sequence)
{
    AddPhases(sequence, false);
}

void BasePushComponent::AddAnchorTweens(Sequence& sequence, float at, Vec2 min, Vec2 max)
{
    // These tweens may sit in another panel's sequence, which can outlive this panel. Each step
    // therefore goes through a Ref and looks the rect up again; when it is missing, reads give
    // zero and writes are dropped.
    Ref<BasePushComponent> self(this);
    auto rect = [self]() -> RectTransform* { return self ? self->GetComponent<RectTransform>().Get() : nullptr; };
    auto& tweens = TweenManager::Current();
    // Both corners are inserted at the same time with the same duration, so they move together.
    sequence.Insert(at,
        tweens.To<Vec2>(
            *this,
            [rect] {
                RectTransform* r = rect();
                return r ? r->AnchorMax() : Vec2{};
            },
            [rect](Vec2 value) {
                if (RectTransform* r = rect()) r->SetAnchorMax(value);
            },
            max, RESIZES_DURATION));
    sequence.Insert(at,
        tweens.To<Vec2>(
            *this,
            [rect] {
                RectTransform* r = rect();
                return r ? r->AnchorMin() : Vec2{};
            },
            [rect](Vec2 value) {
                if (RectTransform* r = rect()) r->SetAnchorMin(value);
            },
            min, RESIZES_DURATION));
}

void BasePushComponent::AddPhases(Sequence& sequence, bool folding)
{
    Ref<BasePushComponent> self(this);
    // Calling through a member pointer still dispatches virtually, so the subclass's override of
    // the hook runs.
    auto call = [self](void (BasePushComponent::*method)()) {
        return [self, method] {
            if (self) (self.Get()->*method)();
        };
    };
    // Holds a pointer to the field rather than a copy of the sound, so SetSounds still works after
    // the sequences are built.
    auto sound = [self](Sound BasePushComponent::*which) {
        return [self, which] {
            if (self) self->PlaySound(self.Get()->*which);
        };
    };
    const TweenOrder order = folding ? foldingAnimationOrder : unfoldingAnimationOrder;
    const Vec2 toMin = folding ? minAnchorsFolded : minAnchorsUnfolded;
    const Vec2 toMax = folding ? maxAnchorsFolded : maxAnchorsUnfolded;
    const Vec2 fromMin = folding ? minAnchorsUnfolded : minAnchorsFolded;
    const Vec2 fromMax = folding ? maxAnchorsUnfolded : maxAnchorsFolded;
    Sound BasePushComponent::*horizontal
        = folding ? &BasePushComponent::horizontalFoldSound : &BasePushComponent::horizontalUnfoldSound;
    Sound BasePushComponent::*vertical
        = folding ? &BasePushComponent::verticalFoldSound : &BasePushComponent::verticalUnfoldSound;

    // The flag flips as the move begins, so during the animation it already tells the target
    // state. In a pushing panel's sequence, self is still the pushed panel, and its own flag is
    // set.
    sequence.InsertCallback(0.0f, [self, folding] {
        if (self) self->isFolded = folding;
    });
    switch (order) {
    case TweenOrder::FIRST_HORIZONTAL:
        sequence.InsertCallback(0.0f, call(&BasePushComponent::OnHorizontalTweenStarts));
        sequence.InsertCallback(0.0f, sound(horizontal));
        // The first phase takes x from the target and y from the start. With fromMax (1, 1) and
        // toMax (0.5, 0.2), the max anchor reaches (0.5, 1) at 0.2 s, and the second phase brings
        // it to (0.5, 0.2) at 0.4 s.
        AddAnchorTweens(sequence, 0.0f, {toMin.x, fromMin.y}, {toMax.x, fromMax.y});
        sequence.InsertCallback(RESIZES_DURATION, call(&BasePushComponent::OnVerticalTweenStarts));
        sequence.InsertCallback(RESIZES_DURATION, sound(vertical));
        AddAnchorTweens(sequence, RESIZES_DURATION, toMin, toMax);
        break;
    case TweenOrder::FIRST_VERTICAL:
        sequence.InsertCallback(0.0f, call(&BasePushComponent::OnVerticalTweenStarts));
        sequence.InsertCallback(0.0f, sound(vertical));
        // The mirror case: from (1, 1) to (0.5, 0.2) the max anchor passes through (1, 0.2).
        AddAnchorTweens(sequence, 0.0f, {fromMin.x, toMin.y}, {fromMax.x, toMax.y});
        sequence.InsertCallback(RESIZES_DURATION, call(&BasePushComponent::OnHorizontalTweenStarts));
        sequence.InsertCallback(RESIZES_DURATION, sound(horizontal));
        AddAnchorTweens(sequence, RESIZES_DURATION, toMin, toMax);
        break;
    case TweenOrder::BOTH_AT_TIME:
        sequence.InsertCallback(0.0f, call(&BasePushComponent::OnHorizontalTweenStarts));
        sequence.InsertCallback(0.0f, call(&BasePushComponent::OnVerticalTweenStarts));
        sequence.InsertCallback(0.0f, sound(horizontal));
        sequence.InsertCallback(0.0f, sound(vertical));
        AddAnchorTweens(sequence, 0.0f, toMin, toMax);
        break;
    // No anchors move and no hooks or sounds run, but the flag callback and the fade below still
    // belong to the sequence.
    case TweenOrder::UNDEFINED:
        break;
    }
    // The fade lasts as long as the whole move: 0.2 s when both axes run together, 0.4 s when they
    // follow each other. UNDEFINED also gets 0.4 s.
    const float fade = order == TweenOrder::BOTH_AT_TIME ? RESIZES_DURATION : 2.0f * RESIZES_DURATION;
    sequence.InsertCallback(0.0f, [self, folding, fade] {
        if (self) self->UpdateCanvasGroups(folding, fade);
    });
}

void BasePushComponent::UpdateCanvasGroups(bool folding, float duration)
{
    for (const auto& group : foldedVisibleCanvasGroups) {
        if (group) VisibilityExtension::SetVisibleWithFade(*this, *group, folding, duration);
    }
    for (const auto& group : unfoldedVisibleCanvasGroups) {
        if (group) VisibilityExtension::SetVisibleWithFade(*this, *group, !folding, duration);
    }
}

void BasePushComponent::PlaySound(const Sound& sound)
{
    // A sound with an empty key is skipped, which lets a single phase stay silent.
    if (!sound.key.empty() && Core::soundManager) Core::soundManager->PlaySound(sound);
}

void BasePushComponent::ChangeFoldedState()
{
    if (isFolded) {
        Unfold();
    } else {
        Fold();
    }
}

void BasePushComponent::Fold()
{
    // The sequence is null when InitSequences is overridden to build nothing, as in
    // PushableComponent. IsPlaying is needed beside isFolded because the flag changes only when
    // the sequence's first callback runs, so a second call before that would restart the move.
    if (!foldAnimation || foldAnimation->IsPlaying() || isFolded) return;
    foldAnimation->Restart();
    // The stack calls Dismiss back at once; the fold already plays, so that inner Fold does nothing.
    if (usesHardwareBackButton && Core::hardwareBackButtonBehavior) {
        Core::hardwareBackButtonBehavior->DismissGivenTopItem(*this);
    }
    // Listeners hear this when the fold starts, not when it ends; the panel is still moving.
    onFolded.Invoke();
}

void BasePushComponent::Unfold()
{
    if (!unfoldAnimation || unfoldAnimation->IsPlaying() || !isFolded) return;
    unfoldAnimation->Restart();
    if (usesHardwareBackButton && Core::hardwareBackButtonBehavior) Core::hardwareBackButtonBehavior->AddItem(*this);
    onUnfolded.Invoke();
}

void BasePushComponent::Dismiss()
{
    // A folded panel has nothing to close, so it hands the request back to the stack instead of
    // swallowing it.
    if (isFolded) {
        if (Core::hardwareBackButtonBehavior) Core::hardwareBackButtonBehavior->DismissTopItem();
        return;
    }
    Fold();
}

void BasePushComponent::OnSwipeNavigationPageChanged(const EventSystems::SwipeNavigationPageChanged&)
{
    if (!isFolded && foldAnimation) foldAnimation->Restart();
}

void BasePushComponent::SetSounds(Sound fold, Sound unfold)
{
    horizontalFoldSound = std::move(fold);
    horizontalUnfoldSound = std::move(unfold);
    // Leaves one sound per move; with BOTH_AT_TIME the two phases would otherwise sound at the
    // same moment.
    verticalFoldSound = Sound{};
    verticalUnfoldSound = Sound{};
}

// Takes the rect's present anchors as the folded pose. Only the stored values change, so sequences
// already built keep their old targets.
void BasePushComponent::SetFoldedAnchors()
{
    if (auto rect = GetComponent<RectTransform>()) {
        minAnchorsFolded = rect->AnchorMin();
        maxAnchorsFolded = rect->AnchorMax();
    }
}

void BasePushComponent::SetUnfoldedAnchors()
{
    if (auto rect = GetComponent<RectTransform>()) {
        minAnchorsUnfolded = rect->AnchorMin();
        maxAnchorsUnfolded = rect->AnchorMax();
    }
}

// Jumps to the folded pose without animation and leaves isFolded alone, so the caller must keep
// the two in step.
void BasePushComponent::SetAnchorsFromFolded()
{
    if (auto rect = GetComponent<RectTransform>()) {
        rect->SetAnchorMax(maxAnchorsFolded);
        rect->SetAnchorMin(minAnchorsFolded);
    }
}

void BasePushComponent::SetAnchorsFromUnfolded()
{
    if (auto rect = GetComponent<RectTransform>()) {
        rect->SetAnchorMax(maxAnchorsUnfolded);
        rect->SetAnchorMin(minAnchorsUnfolded);
    }
}

// Shows both sets whatever isFolded says; the next fold or unfold separates them again through
// UpdateCanvasGroups.
void BasePushComponent::ActivateAllCanvasGroups()
{
    for (const auto* groups : {&foldedVisibleCanvasGroups, &unfoldedVisibleCanvasGroups}) {
        for (const auto& group : *groups) {
            if (!group) continue;
            group->alpha = 1.0f;
            group->interactable = true;
            group->blocksRaycasts = true;
        }
    }
}
