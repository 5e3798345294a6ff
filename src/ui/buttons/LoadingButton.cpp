/*
 * Relays its button's clicks to onButtonClick and switches between a loading and a ready state.
 * ShowLoading and HideLoading change the spinner, the button and its siblings and notify the
 * listeners; the caller must pair them, since no timer or click here ends the loading.
 * ActivateInput and DeactivateInput leave siblings and listeners alone.
 */
#include "ui/buttons/LoadingButton.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "ui/loading/FetchLoadingAndDismiss.h"

void LoadingButton::Awake()
{
    if (!loadingAnimation) loadingAnimation = GetGameObject().GetComponentInChildren<FetchLoadingAndDismiss>(true);
    AddButtonListener(this, [this] { onButtonClick.Invoke(); });
}

void LoadingButton::Start()
{
    if (loadingAnimation) loadingAnimation->HideLoading();
}

void LoadingButton::FindButton()
{
    if (!button) button = GetComponent<platform::gui::Button>();
}

void LoadingButton::AddButtonListener(platform::engine::Owner owner, std::function<void()> action)
{
    // The lookup is repeated on demand, so a caller may add a listener before this component's
    // Awake has run.
    FindButton();
    if (button) button->onClick.AddListener(std::move(owner), std::move(action));
}

void LoadingButton::SetSiblingsInteractable(bool interactable)
{
    for (const auto& sibling : buttonsToChangeOnLoading) {
        if (sibling) sibling->SetInteractable(interactable);
    }
}

void LoadingButton::ShowLoading()
{
    FindButton();
    if (loadingAnimation) loadingAnimation->ShowLoading();
    if (button) button->SetInteractable(false);
    onLoadingShow.Invoke();
    SetSiblingsInteractable(false);
}

void LoadingButton::HideLoading()
{
    FindButton();
    if (loadingAnimation) loadingAnimation->HideLoading();
    if (button) button->SetInteractable(true);
    onLoadingHide.Invoke();
    SetSiblingsInteractable(true);
}

void LoadingButton::DeactivateInput()
{
    FindButton();
    if (button) button->SetInteractable(false);
}

void LoadingButton::ActivateInput()
{
    FindButton();
    // Unlocking also hides the spinner, although DeactivateInput does not show one.
    if (loadingAnimation) loadingAnimation->HideLoading();
    if (button) button->SetInteractable(true);
}

void LoadingButton::SetInputActive(bool enabled)
{
    if (enabled) {
        ActivateInput();
    } else {
        DeactivateInput();
    }
}
