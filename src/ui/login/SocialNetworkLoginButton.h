#pragma once

#include "core/events/Subscription.h"
#include "core/text/LocalizationKey.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Listeners.h"

#include <memory>

class ISocialNetwork;

namespace EventSystems {
struct LanguageUpdated;
} // namespace EventSystems

namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Button;
class Label;
} // namespace platform::gui

// A button that signs in with its provider or, while the provider is signed in, signs out of it.
// A sign-in that succeeds restarts the game from "Loading Scene".
class SocialNetworkLoginButton : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Button> button;
    platform::engine::Ref<platform::gui::Label> buttonText;
    // The button's loading indicator, shown while a request runs.
    platform::engine::Ref<platform::engine::GameObject> fetchLoadingAndDismiss;
    LocalizationKey loadingBlockerMessageKey;
    platform::gui::Listeners<> successfullLoginEvent;
    std::shared_ptr<ISocialNetwork> socialNetwork;

    void Login();
    void Logout();

protected:
    virtual void GetSocialNetwork() = 0;
    virtual void SetLoginButtonText(platform::gui::Label& label) = 0;
    virtual void SetLogoutButtonText(platform::gui::Label& label) = 0;
    virtual bool IsInteractionAllowed() { return true; }

    void Awake() override;
    void Start() override;

private:
    void Initialize();
    void FindParts();
    void UpdateButtonState();
    void SetRequestRunning(bool running);
    void OnLanguageUpdated(const EventSystems::LanguageUpdated&);

    bool initialized = false;
    EventSystems::Subscription languageUpdated;
};
