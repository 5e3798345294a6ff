#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <vector>

namespace platform::gui {
class CanvasGroup;
}

namespace platform::tween {
class Tween;
}

class RadialLoadingView;

// Swaps a content area for a spinner while its data is on the way, and back, at once or with a
// fade of the content in and the spinner out. A template may leave the groups to its children
// "Loading" and "Content".
class FetchLoadingAndDismiss : public platform::engine::Component {
public:
    bool showOnEnable = true;
    platform::engine::Ref<RadialLoadingView> loadingIcon;
    platform::engine::Ref<platform::gui::CanvasGroup> loadingCanvasGroup;
    platform::engine::Ref<platform::gui::CanvasGroup> contentCanvasGroup;
    std::vector<platform::engine::Ref<platform::gui::CanvasGroup>> extraCanvasGroup;
    float showContentAnimationDuration = 0.3f;

    void ShowLoading();
    void HideLoading();
    void HideLoadingWithAnimation();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void FadeIn(platform::gui::CanvasGroup& group);
    // A fade still running would undo a later switch.
    void KillFades();

    std::vector<std::shared_ptr<platform::tween::Tween>> fades;
    bool loading = false;
};
