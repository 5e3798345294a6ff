#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "platform/engine/LifeToken.h"
#include "server/notifications/OneEventScheduleTrigger.h"

#include <memory>

class MarketInteractor;

namespace EventSystems::Scheduled {
struct NextScoutingTimeFinished;
}

// The next scouting list: when the server's date comes, the list is fetched again; the answer
// reaches the screens through ScoutingDataReceived.
class MarketScoutingScheduleTrigger : public OneEventScheduleTrigger, public IInteractorCallback {
public:
    MarketScoutingScheduleTrigger();
    ~MarketScoutingScheduleTrigger() override;

    void OnSuccess() override {}
    void OnError(std::optional<ApiError>) override {}

    void OnNextScoutingTimeFinished(const EventSystems::Scheduled::NextScoutingTimeFinished&);

private:
    // Made at the first fetch: the start-up reset makes the trigger before the settings that name
    // the server are read, and the interactor builds its addresses once.
    std::unique_ptr<MarketInteractor> marketInteractor;
    EventSystems::Subscription timeFinished;
    platform::engine::LifeToken life;
};
