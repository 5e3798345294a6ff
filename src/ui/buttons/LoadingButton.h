#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Listeners.h"

#include <functional>
#include <vector>

namespace platform::gui {
class Button;
}

class FetchLoadingAndDismiss;

// A button that shows a spinner in place of its content and locks itself and its sibling
// buttons while the request it started runs.
class LoadingButton : public platform::engine::Component {
public:
    std::vector<platform::engine::Ref<platform::gui::Button>> buttonsToChangeOnLoading;
    platform::gui::Listeners<> onButtonClick;
    platform::gui::Listeners<> onLoadingShow;
    platform::gui::Listeners<> onLoadingHide;
    platform::engine::Ref<platform::gui::Button> button;
    platform::engine::Ref<FetchLoadingAndDismiss> loadingAnimation;

    void AddButtonListener(platform::engine::Owner owner, std::function<void()> action);
    void ShowLoading();
    void HideLoading();
    void DeactivateInput();
    void ActivateInput();
    void SetInputActive(bool enabled);

protected:
    void Awake() override;
    void Start() override;

private:
    void FindButton();
    void SetSiblingsInteractable(bool interactable);
};
