#pragma once

#include "server/login/SocialNetworkLoginButton.h"

// The other platform's games-service button: once signed in it cannot sign out.
class GameCenterLoginButton final : public SocialNetworkLoginButton {
protected:
    void GetSocialNetwork() override;
    void SetLoginButtonText(platform::gui::Label& label) override;
    void SetLogoutButtonText(platform::gui::Label& label) override;
    bool IsInteractionAllowed() override;
};
