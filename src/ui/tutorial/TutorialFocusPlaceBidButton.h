#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"

namespace EventSystems::Tutorial {
struct TutorialFocusBidForPlayer;
}

// On the bid button of a player's auction: frames it when the tutorial asks for the bid.
class TutorialFocusPlaceBidButton : public platform::engine::Component {
public:
    void OnFocusRequested(const EventSystems::Tutorial::TutorialFocusBidForPlayer& event);

protected:
    void Awake() override;

private:
    EventSystems::Subscription focusRequest;
};
