/*
 * Runs sign-in and sign-out for one provider, which a subclass supplies through GetSocialNetwork
 * along with the label texts. Awake finds the parts and the provider, and Start draws the first
 * state. UpdateButtonState is the one place that picks the label and the click action, and it runs
 * again after a language change and after each finished request. Login and Logout lock the button
 * until the provider calls back.
 */
#include "ui/login/SocialNetworkLoginButton.h"

#include "core/events/EventCallback.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/api/ApiExecutor.h"
#include "server/social/ISocialNetwork.h"
#include "server/startup/GameScenes.h"
#include "ui/login/LoginTemplates.h"
#include "ui/popups/PopupManager.h"
#include "ui/toast/ToastController.h"

using platform::engine::BindToOwner;

void SocialNetworkLoginButton::Awake()
{
    FindParts();
    Initialize();
}

void SocialNetworkLoginButton::FindParts()
{
    namespace ui = platform::gui::ui;
    // References that are already set are kept; only empty ones are looked up.
    if (!button) button = GetComponent<platform::gui::Button>();
    if (!buttonText) buttonText = ui::Part<platform::gui::Label>(GetGameObject(), LoginTemplates::BUTTON_TEXT);
    if (!fetchLoadingAndDismiss) fetchLoadingAndDismiss = GetGameObject().Find(LoginTemplates::BUTTON_LOADING);
}

void SocialNetworkLoginButton::Initialize()
{
    // Awake, Login and Logout all come through here, so the flag prevents a second provider lookup
    // and a second subscription.
    if (initialized) return;
    GetSocialNetwork();
    if (Core::events) {
        languageUpdated
            = Core::events->Subscribe(EventSystems::Callback<&SocialNetworkLoginButton::OnLanguageUpdated>(this));
    }
    initialized = true;
}

void SocialNetworkLoginButton::Start()
{
    UpdateButtonState();
}

void SocialNetworkLoginButton::OnLanguageUpdated(const EventSystems::LanguageUpdated&)
{
    UpdateButtonState();
}

void SocialNetworkLoginButton::UpdateButtonState()
{
    // Both loading signs are cleared before the checks below, so they go away even when there is
    // no button.
    if (fetchLoadingAndDismiss) fetchLoadingAndDismiss->SetActive(false);
    if (Core::popupManager) Core::popupManager->HideLoadingBlocker();
    if (!button) return;
    // No provider counts as signed out.
    const bool logged = socialNetwork && socialNetwork->IsLogged();
    if (buttonText) {
        if (logged) {
            SetLogoutButtonText(*buttonText);
        } else {
            SetLoginButtonText(*buttonText);
        }
    }
    // Without this, each refresh would add one more action, and a click could run Login and Logout
    // together. It also drops listeners that others put on this button's click.
    button->onClick.RemoveAllListeners();
    if (logged) {
        button->onClick.AddListener(this, [this] { Logout(); });
    } else {
        button->onClick.AddListener(this, [this] { Login(); });
    }
    // This can switch the button off but never back on, so a language change during a request does
    // not unlock it. The request callbacks therefore restore the button before they call this
    // method.
    button->SetInteractable(button->Interactable() && IsInteractionAllowed());
}

void SocialNetworkLoginButton::SetRequestRunning(bool running)
{
    if (fetchLoadingAndDismiss) fetchLoadingAndDismiss->SetActive(running);
    if (button) button->SetInteractable(!running);
}

void SocialNetworkLoginButton::Login()
{
    Initialize();
    if (!socialNetwork) return;
    if (Core::popupManager) Core::popupManager->ShowLoadingBlocker(loadingBlockerMessageKey);
    // Locked before the provider is called, so that a callback which comes back at once is not
    // overwritten by the lock.
    SetRequestRunning(true);
    socialNetwork->Login(BindToOwner(this,
                             [this](bool success) {
                                 // Has to come before UpdateButtonState, which keeps a disabled
                                 // button disabled.
                                 if (button) button->SetInteractable(IsInteractionAllowed());
                                 UpdateButtonState();
                                 if (!success) {
                                     if (Core::toastController) Core::toastController->ShowToast("login_error_toast");
                                     return;
                                 }
                                 // Listeners run before the scene change is requested; the login
                                 // popup uses this to close itself.
                                 successfullLoginEvent.Invoke();
                                 GameScenes::LoadLoadingScene("SocialNetworkLoginButton");
                             }),
        false);
}

void SocialNetworkLoginButton::Logout()
{
    Initialize();
    if (!socialNetwork) return;
    SetRequestRunning(true);
    socialNetwork->Logout(BindToOwner(this, [this](bool success) {
        if (button) button->SetInteractable(IsInteractionAllowed());
        UpdateButtonState();
        // A sign-out raises the same event as a sign-in but loads no scene. A failed one only
        // restores the button.
        if (success) successfullLoginEvent.Invoke();
    }));
}
