/*
 * Runs a popup's life from its first appearance to its destruction. Awake wires the buttons and
 * may call Show, which registers the popup on the back-key stack and starts its animation. Closing
 * goes from OnCloseButton through that stack to Dismiss, then, after the hide animation, to
 * FinishDismiss, which runs the callbacks and destroys the object. Two flags mark the way:
 * dismissing from the first close on, closed once the animation is over.
 */
#include "ui/popups/PopupBehaviour.h"

#include "core/locator/CameraManager.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Ui.h"
#include "ui/animation/FadeAndScaleAnimation.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/PopupTemplates.h"

#include <exception>
#include <string>

using platform::gui::Button;

void PopupBehaviour::Awake()
{
    auto& self = GetGameObject();
    if (!canvas) canvas = GetComponent<platform::gui::Canvas>();
    if (!backgroundBlurButton) backgroundBlurButton = platform::gui::ui::Part<Button>(self, PopupTemplates::BACKGROUND);
    if (!closeButton) closeButton = platform::gui::ui::Part<Button>(self, PopupTemplates::CLOSE);
    if (!fadeAndScaleAnimation) fadeAndScaleAnimation = GetComponent<FadeAndScaleAnimation>();

    if (canvas && Core::cameraManager && Core::cameraManager->PopupCamera) {
        canvas->camera = Core::cameraManager->PopupCamera;
    }
    for (auto& button : {backgroundBlurButton, closeButton}) {
        if (button) button->onClick.AddListener(this, [this] { OnCloseButton(); });
    }
    // Brings the buttons in line with a flag set by the template, as the loading blocker does with
    // false.
    SetCancelable(cancelable);
    // Templates that clear this flag stay off the back-key stack until Show is called.
    if (showOnCreated) {
        Show();
    }
}

void PopupBehaviour::Show()
{
    if (Core::hardwareBackButtonBehavior) {
        Core::hardwareBackButtonBehavior->AddItem(*this);
    }
    SoundManager::PlayIfSet(appearSound);
    if (fadeAndScaleAnimation) {
        fadeAndScaleAnimation->StartShowAnimation(nullptr);
    }
}

bool PopupBehaviour::CanDismissNow()
{
    return cancelable;
}

void PopupBehaviour::Dismiss()
{
    // A second close (a tap during the hide animation, the back key with a button) must not
    // run the callbacks again: a queue listening to them would skip its next popup.
    if (dismissing) {
        return;
    }
    // Set before anything else, so a Dismiss reached again from the steps below returns at once.
    dismissing = true;
    SoundManager::PlayIfSet(dismissSound);
    if (backgroundBlurButton) {
        backgroundBlurButton->GetGameObject().SetActive(false);
    }
    if (fadeAndScaleAnimation) {
        fadeAndScaleAnimation->StartHideAnimation(platform::engine::BindToOwner(this, [this] { FinishDismiss(); }));
    } else {
        // Without an animation the callbacks run before Dismiss returns.
        FinishDismiss();
    }
}

// The closed flag must be raised before the callbacks: PopupManager's queue listens here and shows
// its next popup only if none is on screen, and this one would still count.
void PopupBehaviour::FinishDismiss()
{
    // Before the destruction, so that listeners owned by the popup's own components still hear it;
    // a copy, since a listener may destroy the popup.
    closed = true;
    auto callbacks = OnDismissCallback;
    callbacks.Invoke();
    DestroyAction();
}

void PopupBehaviour::DestroyAction()
{
    try {
        platform::engine::Object::Destroy(GetGameObject());
    } catch (const std::exception& error) {
        Log::Error(std::string("[Popup Behaviour] Destroy action error: ") + error.what());
    }
}

void PopupBehaviour::SetCancelable(bool value)
{
    cancelable = value;
    if (closeButton) {
        closeButton->GetGameObject().SetActive(value);
    }
    if (backgroundBlurButton) {
        backgroundBlurButton->SetInteractable(value);
    }
}

void PopupBehaviour::OnCloseButton()
{
    // The stack holds the entry that Show added, so it is asked to close the popup. Without a
    // stack the popup is dismissed directly, with no look at cancelable.
    if (Core::hardwareBackButtonBehavior) {
        Core::hardwareBackButtonBehavior->DismissGivenItem(*this);
    } else {
        Dismiss();
    }
}
