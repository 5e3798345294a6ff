#pragma once

#include "core/events/Subscription.h"
#include "ui/tutorial/TutorialScreenOpener.h"

namespace EventSystems::Tutorial {
struct TutorialFocusLeaguePromoteSlots;
}

// On the standings screen: opens the league's steps and, while shown, frames the promotion rows
// it sits on when the tutorial asks for them.
class StandingsTutorialOpener : public TutorialScreenOpener {
public:
    void OnFocusPromoteSlots(const EventSystems::Tutorial::TutorialFocusLeaguePromoteSlots& event);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventSystems::Subscription focusRequest;
};
