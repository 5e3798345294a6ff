/*
 * Supplies the platform's social manager and the Game Center captions to the shared login button,
 * and blocks it once signed in.
 */
#include "server/login/GameCenterLoginButton.h"

#include "core/locator/Core.h"
#include "core/text/LocalizedText.h"
#include "platform/gui/Label.h"
#include "server/social/ISocialNetwork.h"

void GameCenterLoginButton::GetSocialNetwork()
{
    socialNetwork = Core::socialManager;
}

void GameCenterLoginButton::SetLoginButtonText(platform::gui::Label& label)
{
    label.SetText(LocalizedText::Get("game_center_login", "GAME CENTER"));
}

void GameCenterLoginButton::SetLogoutButtonText(platform::gui::Label& label)
{
    label.SetText(LocalizedText::Get("game_center_logout", "LOGGED IN"));
}

// The button stays usable when there is no manager; only a signed-in one disables it.
bool GameCenterLoginButton::IsInteractionAllowed()
{
    return !Core::socialManager || !Core::socialManager->IsLogged();
}
