/*
 * Folds and unfolds an inline panel by tweening its scale and alpha, and passes button clicks on
 * to the owner's listeners. Awake finds the parts and sets the folded state; opening unfolds the
 * panel and registers it with the back key handler, and closing folds it and notifies that
 * handler. A click only invokes an event: the panel stays open until its owner closes it or the
 * component is disabled.
 */
#include "ui/popups/ConfirmationComponent.h"

#include "core/locator/Core.h"
#include "core/text/TextLocalizator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "platform/tween/TweenManager.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/buttons/LoadingButton.h"

using platform::engine::Ref;
using platform::gui::CanvasGroup;
using platform::gui::RectTransform;
using platform::math::Vec2;
using platform::tween::TweenManager;

void ConfirmationComponent::Awake()
{
    if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
    // Left empty by a template: the buttons by child name, the price on the accept button's label.
    if (!acceptButton) acceptButton = platform::gui::ui::Part<LoadingButton>(GetGameObject(), "Accept");
    if (!cancelButton) cancelButton = platform::gui::ui::Part<LoadingButton>(GetGameObject(), "Cancel");
    if (!acceptButtonText && acceptButton) {
        acceptButtonText = acceptButton->GetGameObject().GetComponentInChildren<TextLocalizator>(true);
    }
    // The folded state is set directly, without a tween, so that the first opening has something
    // to unfold from.
    SetFoldedScale();
    if (acceptButton) acceptButton->AddButtonListener(this, [this] { OnAcceptClick.Invoke(); });
    if (cancelButton) cancelButton->AddButtonListener(this, [this] { OnCancelClick.Invoke(); });
}

void ConfirmationComponent::OnDisable()
{
    // Disabling takes the same path as a regular close, so a panel hidden while accept was loading
    // has its buttons' input activated again and does not stay unfolded.
    ResetViewAndCloseConfirmation();
}

void ConfirmationComponent::SetFoldedScale()
{
    if (const auto rect = GetComponent<RectTransform>()) {
        // Only the flagged axes fold. With the default flags this gives {1, 0}: full width and no
        // height.
        rect->SetLocalScale({scaleHorizontally ? 0.0f : 1.0f, scaleVertically ? 0.0f : 1.0f});
    }
    if (canvasGroup) canvasGroup->alpha = 0.0f;
}

// Each fold or unfold replaces the one under way, so the last call decides where it ends.
void ConfirmationComponent::AnimateTo(float foldedAxesScale, float alpha)
{
    if (scaleTween) scaleTween->Kill();
    if (fadeTween) fadeTween->Kill();
    scaleTween.reset();
    fadeTween.reset();
    auto& tweens = TweenManager::Current();
    if (const Ref<RectTransform> rect = GetComponent<RectTransform>()) {
        const Vec2 end{scaleHorizontally ? foldedAxesScale : 1.0f, scaleVertically ? foldedAxesScale : 1.0f};
        // The getter reads the scale the panel has now, so a close that interrupts an opening
        // continues from the size reached instead of jumping. Getter and setter both test the
        // reference, as the rectangle may go away while the tween runs.
        scaleTween = tweens.To<Vec2>(
            this,
            [rect] {
                return rect ? rect->LocalScale() : Vec2{1.0f, 1.0f};
            },
            [rect](Vec2 scale) {
                if (rect) rect->SetLocalScale(scale);
            },
            end, animationDuration);
    }
    // A panel without a CanvasGroup still folds by scale; only the fade is left out.
    if (const Ref<CanvasGroup> group = canvasGroup) {
        fadeTween = tweens.To<float>(
            this, [group] { return group ? group->alpha : 0.0f; },
            [group](float a) {
                if (group) group->alpha = a;
            },
            alpha, animationDuration);
    }
}

void ConfirmationComponent::SimplyOpenConfirmation()
{
    AnimateTo(1.0f, 1.0f);
    // Opened twice, the panel is still one item: a second entry would cancel it after it closed.
    if (Core::hardwareBackButtonBehavior && !Core::hardwareBackButtonBehavior->Contains(*this)) {
        Core::hardwareBackButtonBehavior->AddItem(*this);
    }
}

void ConfirmationComponent::OpenConfirmationWithPrice(int hardcoinPrice, float softCoinPrice)
{
    // Only the two coin prices are offered here, and the label is set before the panel starts to
    // unfold, so an old price is not seen.
    SetAcceptButtonPrice(hardcoinPrice, softCoinPrice, -1, -1, -1);
    SimplyOpenConfirmation();
}

void ConfirmationComponent::SetAcceptButtonPrice(
    int hardcoinPrice, float softCoinPrice, int injuriesPrice, int conditionsPrice, int moralesPrice)
{
    if (acceptButtonText) {
        acceptButtonText->SetPrice(hardcoinPrice, softCoinPrice, injuriesPrice, conditionsPrice, moralesPrice);
    }
}

void ConfirmationComponent::StartAcceptLoading()
{
    // Shows loading on the accept button only; ResetView is the counterpart that activates input
    // on both buttons, for an owner that keeps the panel open after a failed request.
    if (acceptButton) acceptButton->ShowLoading();
}

void ConfirmationComponent::ResetView()
{
    if (acceptButton) acceptButton->ActivateInput();
    if (cancelButton) cancelButton->ActivateInput();
}

void ConfirmationComponent::CloseConfirmation()
{
    AnimateTo(0.0f, 0.0f);
    if (Core::hardwareBackButtonBehavior) Core::hardwareBackButtonBehavior->DismissGivenTopItem(*this);
}

void ConfirmationComponent::ResetViewAndCloseConfirmation()
{
    ResetView();
    CloseConfirmation();
}

void ConfirmationComponent::Dismiss()
{
    // The back key raises the same event as the cancel button, so the owner handles both in one
    // place. The panel does not close itself here either.
    OnCancelClick.Invoke();
}
