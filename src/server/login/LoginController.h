/*
 * Declares the guest login component, whose button list and spinner are optional references: empty
 * ones are skipped.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Button;
}

// A login screen's play-as-guest action: an anonymous account.
class LoginController : public platform::engine::Component {
public:
    // Disabled together while a guest login is pending, to prevent a second one.
    std::vector<platform::engine::Ref<platform::gui::Button>> buttons;
    platform::engine::Ref<platform::engine::GameObject> playAsGuestLoading;

    void PlayAsGuest();
    void SetButtonsInteraction(bool interactable);
};
