#pragma once

#include "core/sound/GameSounds.h"
#include "core/sound/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Listeners.h"
#include "ui/backkey/IDismissable.h"

namespace platform::gui {
class Button;
class Canvas;
} // namespace platform::gui

class FadeAndScaleAnimation;

// Carried by every popup: shows it on the back-key stack with its animation, and on dismissal
// animates it away, destroys it and then runs the dismiss callbacks.
class PopupBehaviour : public platform::engine::Component, public IDismissable {
public:
    bool cancelable = true;
    bool showOnCreated = true;
    platform::engine::Ref<platform::gui::Canvas> canvas;
    platform::engine::Ref<platform::gui::Button> backgroundBlurButton;
    platform::engine::Ref<platform::gui::Button> closeButton;
    platform::engine::Ref<FadeAndScaleAnimation> fadeAndScaleAnimation;
    // Every popup sounds the same unless its template says otherwise; an empty key is silent.
    Sound appearSound{GameSounds::POPUP_OPEN};
    Sound dismissSound{GameSounds::POPUP_CLOSE};
    // Run in the order added, after the popup has been destroyed.
    platform::gui::Listeners<> OnDismissCallback;

    bool CanDismissNow() override;
    void Dismiss() override;
    virtual void DestroyAction();

    void Show();
    void SetCancelable(bool value);
    void OnCloseButton();

    // From the first dismissal on; later ones change nothing.
    bool IsDismissing() const { return dismissing; }
    // From the end of its hide animation on, when its dismiss callbacks run: gone from the screen.
    bool IsClosed() const { return closed; }

protected:
    void Awake() override;

private:
    void FinishDismiss();

    bool dismissing = false;
    bool closed = false;
};
