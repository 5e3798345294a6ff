/*
 * Overrides just the network and the two captions; the login behaviour comes from
 * SocialNetworkLoginButton.
 */
#pragma once

#include "server/login/SocialNetworkLoginButton.h"

// The social network's login button.
class FacebookLoginButton final : public SocialNetworkLoginButton {
protected:
    void GetSocialNetwork() override;
    void SetLoginButtonText(platform::gui::Label& label) override;
    void SetLogoutButtonText(platform::gui::Label& label) override;
};
