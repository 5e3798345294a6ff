#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class PopupBehaviour;

namespace platform::engine {
class GameObject;
}

// The login popup: the platform's sign-in buttons; a sign-in or sign-out through one closes it.
class UserLoginPopupController : public platform::engine::Component {
public:
    platform::engine::Ref<PopupBehaviour> popupBehaviour;
    platform::engine::Ref<platform::engine::GameObject> googlePlayLoginButton;
    platform::engine::Ref<platform::engine::GameObject> gameCenterLoginButton;
    platform::engine::Ref<platform::engine::GameObject> facebookLoginButton;

    void OnGooglePlayLoginSuccess();
    void OnFacebookLoginSuccess();
    void OnGameCenterLoginSuccess();

protected:
    void Awake() override;

private:
    void Close();
};
