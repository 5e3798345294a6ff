#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "core/locator/IScheduleTrigger.h"
#include "platform/engine/LifeToken.h"
#include "server/notifications/ScheduleDateCheck.h"

#include <memory>

class MarketInteractor;

namespace EventSystems::Scheduled {
struct NextScoutingTimeFinished;
}

// The next scouting list: when the server's date comes, the list is fetched again; the answer
// reaches the screens through ScoutingDataReceived.
class MarketScoutingScheduleTrigger : public IScheduleTrigger, public IInteractorCallback {
public:
    static constexpr float EXPIRATION_MINUTES = 240.0f;

    MarketScoutingScheduleTrigger();
    ~MarketScoutingScheduleTrigger() override;

    void ScheduleEvent(DateTime at) override;
    void ScheduleEvent(std::shared_ptr<EventSystems::Scheduled::ScheduledEvent> specificEvent, DateTime at) override;
    void Unschedule() override;

    void OnSuccess() override {}
    void OnError(std::optional<ApiError>) override {}

    void OnNextScoutingTimeFinished(const EventSystems::Scheduled::NextScoutingTimeFinished&);

private:
    // Made at the first fetch: the start-up reset makes the trigger before the settings that name
    // the server are read, and the interactor builds its addresses once.
    std::unique_ptr<MarketInteractor> marketInteractor;
    ScheduleDateCheck dates{"MarketScoutingScheduleTrigger"};
    EventSystems::Subscription timeFinished;
    platform::engine::LifeToken life;
};
