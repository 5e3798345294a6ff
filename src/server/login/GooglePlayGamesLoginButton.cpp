/*
 * Supplies the Google Play captions and Core::socialManager, the same service the Game Center
 * button reads, to the shared login button. Unlike that button, it leaves the interaction rule to
 * the base class.
 */
#include "server/login/GooglePlayGamesLoginButton.h"

#include "core/locator/Core.h"
#include "core/text/LocalizedText.h"
#include "platform/gui/Label.h"
#include "server/social/ISocialNetwork.h"

void GooglePlayGamesLoginButton::GetSocialNetwork()
{
    socialNetwork = Core::socialManager;
}

void GooglePlayGamesLoginButton::SetLoginButtonText(platform::gui::Label& label)
{
    label.SetText(LocalizedText::Get("google_play_games_login", "GOOGLE PLAY"));
}

void GooglePlayGamesLoginButton::SetLogoutButtonText(platform::gui::Label& label)
{
    label.SetText(LocalizedText::Get("google_play_games_logout", "LOGOUT"));
}
