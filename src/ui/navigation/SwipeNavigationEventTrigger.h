#pragma once

#include "platform/engine/Component.h"

#include <memory>

namespace platform::tween {
class Tween;
}

// Turns the main pager's callbacks into the swipe events, at most one page change per tenth of
// a second; a page change also closes whatever is open on the back-key stack.
class SwipeNavigationEventTrigger : public platform::engine::Component {
public:
    static constexpr float TIME_TO_TRIGGER_SWIPES_AGAIN = 0.1f;

    void TriggerPageChanged(int page);
    void TriggerSwipeStart();
    void TriggerSwipeEnd();

    bool StartTriggeringEvents() const { return startTriggeringEvents; }
    float DelayToTriggerSwipeAgain() const { return delayToTrigerSwipeAgain; }

protected:
    // Binds the pager on its own object, when there is one.
    void Awake() override;
    void Start() override;

private:
    bool startTriggeringEvents = false;
    float delayToTrigerSwipeAgain = 0.0f;
    std::shared_ptr<platform::tween::Tween> delayTween;
};
