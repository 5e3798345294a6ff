#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"

namespace EventSystems::Tutorial {
struct TutorialFocusStartTrainingButton;
}

// On the start-training button: frames it when the tutorial asks. Created after the tutorial it
// switches itself off and never listens.
class TutorialStartTrainingFocuser : public platform::engine::Component {
public:
    void OnFocusRequested(const EventSystems::Tutorial::TutorialFocusStartTrainingButton& event);

protected:
    void Start() override;

private:
    EventSystems::Subscription focusRequest;
};
