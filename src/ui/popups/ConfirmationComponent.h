#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Listeners.h"
#include "ui/backkey/IDismissable.h"

#include <memory>

namespace platform::gui {
class CanvasGroup;
}

namespace platform::tween {
class Tween;
}

class LoadingButton;
class TextLocalizator;

// An inline panel that unfolds in place with a priced accept button and a cancel button; the
// screen that owns it binds the two click events.
class ConfirmationComponent : public platform::engine::Component, public IDismissable {
public:
    bool scaleHorizontally = false;
    bool scaleVertically = true;
    float animationDuration = 0.2f;
    platform::engine::Ref<LoadingButton> acceptButton;
    platform::engine::Ref<LoadingButton> cancelButton;
    platform::engine::Ref<TextLocalizator> acceptButtonText;
    platform::gui::Listeners<> OnAcceptClick;
    platform::gui::Listeners<> OnCancelClick;
    platform::engine::Ref<platform::gui::CanvasGroup> canvasGroup;

    void SimplyOpenConfirmation();
    void OpenConfirmationWithPrice(int hardcoinPrice, float softCoinPrice);
    // -1 leaves a currency out.
    void SetAcceptButtonPrice(
        int hardcoinPrice, float softCoinPrice, int injuriesPrice, int conditionsPrice, int moralesPrice);
    void StartAcceptLoading();
    void ResetView();
    void CloseConfirmation();
    void ResetViewAndCloseConfirmation();

    // The back key cancels.
    void Dismiss() override;
    bool CanDismissNow() override { return true; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SetFoldedScale();
    void AnimateTo(float foldedAxesScale, float alpha);

    std::shared_ptr<platform::tween::Tween> scaleTween;
    std::shared_ptr<platform::tween::Tween> fadeTween;
};
