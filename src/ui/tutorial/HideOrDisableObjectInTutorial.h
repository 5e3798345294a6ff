#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::gui {
class Button;
}
namespace EventSystems::Tutorial {
struct TutorialStarted;
struct TutorialFinished;
} // namespace EventSystems::Tutorial

// Keeps a control out of the player's way while the tutorial runs: hidden, or with its button
// locked, until the tutorial is finished.
class HideOrDisableObjectInTutorial : public platform::engine::Component {
public:
    bool hide = false;
    // The button on the same object, found when created.
    platform::engine::Ref<platform::gui::Button> possibleButtonComponent;

    void OnTutorialStarted(const EventSystems::Tutorial::TutorialStarted& event);
    void OnTutorialFinished(const EventSystems::Tutorial::TutorialFinished& event);

protected:
    void Awake() override;
    void Start() override;

private:
    void Evaluate();

    EventSystems::Subscription tutorialEvents;
};
