#pragma once

#include "core/locator/IToastMessages.h"
#include "core/locator/SceneSingleton.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>

namespace platform::gui {
class CanvasGroup;
class Label;
} // namespace platform::gui

namespace platform::tween {
class Sequence;
}

// The one shared short message: fades in, stays a while, fades out. A new text replaces the
// shown one and starts the timing again; toasts never queue.
class ToastController : public SceneSingleton<ToastController>, public IToastMessages {
public:
    platform::engine::Ref<platform::gui::Label> toastMessageText;
    float fadeAnimationDuration = 0.3f;
    float autodismissTime = 2.5f;
    platform::engine::Ref<platform::gui::CanvasGroup> canvasGroup;

    void ShowToast(const std::string& localizationKey) override;
    void ShowNotLocalizedToast(const std::string& textToShow);
    void ShowGenericErrorToast();

protected:
    void OnSingletonReady() override;
    void Start() override;

private:
    void FindParts();
    void EnsureSequence();
    void ShowText(const std::string& text);

    std::shared_ptr<platform::tween::Sequence> sequence;
};
