#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::gui {
class CanvasGroup;
}

// A glow on a button that fades in when something new waits behind it: only after the tutorial,
// and once per lifetime of the component. Subclasses say when it is due and call
// UpdateVisibility when that may have changed.
class UIAlertGlowBaseEnabler : public platform::engine::Component {
public:
    static constexpr float FADE_DURATION = 0.3f;

    platform::engine::Ref<platform::gui::CanvasGroup> canvasGroup;
    bool initialized = false;
    bool alreadyShown = false;

    virtual bool ShouldEnableUIAlert() = 0;
    virtual void OnChildCreated() {}
    virtual void DestroyChild() {}

    void UpdateVisibility();
    void EnableUIAlert();
    void DisableUIAlert();
    void Initialize();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FadeTo(float alpha);
};
