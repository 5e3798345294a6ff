/*
 * Fills in the login popup and closes it when one of its buttons reports success. Awake does the
 * whole setup: it finds the parts by their template paths, sets the texts, listens to each button
 * and picks the buttons to show. The three success handlers all end in Close, which hands the
 * closing over to PopupBehaviour.
 */
#include "ui/login/UserLoginPopupController.h"

#include "core/text/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "ui/login/LoginTemplates.h"
#include "ui/login/SocialNetworkLoginButton.h"
#include "ui/popups/PopupBehaviour.h"

void UserLoginPopupController::Awake()
{
    auto& root = GetGameObject();
    if (!popupBehaviour) popupBehaviour = GetComponent<PopupBehaviour>();
    // The paths start at this object, so the component must sit on the popup's root. References
    // that are already set are kept.
    if (!googlePlayLoginButton) googlePlayLoginButton = root.Find(LoginTemplates::GOOGLE_PLAY_BUTTON);
    if (!gameCenterLoginButton) gameCenterLoginButton = root.Find(LoginTemplates::GAME_CENTER_BUTTON);
    if (!facebookLoginButton) facebookLoginButton = root.Find(LoginTemplates::FACEBOOK_BUTTON);
    namespace ui = platform::gui::ui;
    if (auto title = ui::Part<platform::gui::Label>(root, LoginTemplates::TITLE)) {
        // Set once, here; the login buttons follow language changes on their own.
        title->SetText(LocalizedText::Get("user_login_popup_title", "SAVE YOUR CLUB"));
    }
    if (auto message = ui::Part<platform::gui::Label>(root, LoginTemplates::MESSAGE)) {
        message->SetText(
            LocalizedText::Get("user_login_popup_text", "Sign in to keep your club and play it on any device."));
    }
    // Each button's success (a sign-in or a sign-out) closes the popup.
    auto bind = [this](const platform::engine::Ref<platform::engine::GameObject>& object,
                    void (UserLoginPopupController::*onSuccess)()) {
        // A missing object gives an empty reference, so a popup without one of the buttons still
        // works with the others.
        if (auto button = object ? object->GetComponent<SocialNetworkLoginButton>()
                                 : platform::engine::Ref<SocialNetworkLoginButton>()) {
            // The handler is passed as a member pointer, so one lambda serves all three buttons.
            button->successfullLoginEvent.AddListener(this, [this, onSuccess] { (this->*onSuccess)(); });
        }
    };
    bind(googlePlayLoginButton, &UserLoginPopupController::OnGooglePlayLoginSuccess);
    bind(gameCenterLoginButton, &UserLoginPopupController::OnGameCenterLoginSuccess);
    bind(facebookLoginButton, &UserLoginPopupController::OnFacebookLoginSuccess);
    // The Android build offers its own games service and the social network.
    if (gameCenterLoginButton) gameCenterLoginButton->SetActive(false);
    // Set explicitly, so these two show even if the template left them inactive.
    if (googlePlayLoginButton) googlePlayLoginButton->SetActive(true);
    if (facebookLoginButton) facebookLoginButton->SetActive(true);
}

void UserLoginPopupController::Close()
{
    // A success that arrives while the popup is already closing is ignored, so the close action is
    // not run twice.
    if (popupBehaviour && !popupBehaviour->IsDismissing()) popupBehaviour->OnCloseButton();
}

void UserLoginPopupController::OnGooglePlayLoginSuccess()
{
    Close();
}

void UserLoginPopupController::OnFacebookLoginSuccess()
{
    Close();
}

void UserLoginPopupController::OnGameCenterLoginSuccess()
{
    Close();
}
