/*
 * Supplies the Facebook network and captions to the shared login button. It uses
 * Core::facebookManager, whereas the other two buttons use Core::socialManager, so the two
 * sign-ins are separate.
 */
#include "server/login/FacebookLoginButton.h"

#include "core/locator/Core.h"
#include "core/text/LocalizedText.h"
#include "platform/gui/Label.h"
#include "server/social/ISocialNetwork.h"

void FacebookLoginButton::GetSocialNetwork()
{
    socialNetwork = Core::facebookManager;
}

void FacebookLoginButton::SetLoginButtonText(platform::gui::Label& label)
{
    label.SetText(LocalizedText::Get("facebook_login", "FACEBOOK"));
}

void FacebookLoginButton::SetLogoutButtonText(platform::gui::Label& label)
{
    label.SetText(LocalizedText::Get("facebook_logout", "LOGOUT"));
}
