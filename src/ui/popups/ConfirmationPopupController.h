#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>

namespace platform::gui {
class Button;
class Label;
} // namespace platform::gui

class PopupBehaviour;

// The alert and accept/cancel popup. Each button first closes the popup through the back-key
// stack and then runs its action.
class ConfirmationPopupController : public platform::engine::Component {
public:
    using Action = std::function<void()>;

    platform::engine::Ref<platform::gui::Label> confirmationMessageText;
    platform::engine::Ref<platform::gui::Button> acceptButton;
    platform::engine::Ref<platform::gui::Button> cancelButton;
    platform::engine::Ref<platform::gui::Label> acceptButtonText;
    platform::engine::Ref<platform::gui::Label> cancelButtonText;
    platform::engine::Ref<PopupBehaviour> popupBehaviour;
    // For the few prompts the player must answer even while the tutorial runs (the loading
    // sequence's retry prompts); every other confirmation is dropped then.
    bool showDuringTutorial = false;

    virtual void ShowConfirmation(const std::string& message, Action acceptAction, const std::string& acceptText,
        Action cancelAction, const std::string& cancelText, bool cancelable);
    void ShowConfirmation(const std::string& message, Action acceptAction, Action cancelAction);
    void ShowAlert(const std::string& message);
    void ShowAlert(const std::string& message, Action acceptAction, const std::string& acceptText, bool cancelable);

    void OnDismissAction();
    void ClearButtonActions();

protected:
    void Awake() override;

private:
    void BindButton(platform::gui::Button& button, Action action);
};
