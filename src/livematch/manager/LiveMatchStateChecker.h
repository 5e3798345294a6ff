#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"

#include <functional>
#include <vector>

namespace EventSystems::DataReceived {
struct LiveMatchStateUpdated;
}

// Switches parts of a screen by the live state of the user's next match. Before it announces a
// live match it sends the pending line-up edits, which the live match takes over from then on.
class LiveMatchStateChecker : public platform::engine::Component {
public:
    // Set in the screen that holds the checker.
    std::vector<std::function<void()>> onLiveMatch;
    std::vector<std::function<void()>> onNoLiveMatch;

    void CheckLiveMatchStatus();
    void OnLiveMatchStateUpdated(const EventSystems::DataReceived::LiveMatchStateUpdated& e);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventSystems::Subscription subscription;
};
