/*
 * Overrides the network and the captions but not IsInteractionAllowed, so being signed in adds no
 * block here.
 */
#pragma once

#include "server/login/SocialNetworkLoginButton.h"

// The Android games service's login button.
class GooglePlayGamesLoginButton final : public SocialNetworkLoginButton {
protected:
    void GetSocialNetwork() override;
    void SetLoginButtonText(platform::gui::Label& label) override;
    void SetLogoutButtonText(platform::gui::Label& label) override;
};
