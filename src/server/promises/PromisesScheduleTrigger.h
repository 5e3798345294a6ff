#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "core/locator/IScheduleTrigger.h"
#include "platform/engine/LifeToken.h"
#include "server/notifications/ScheduleDateCheck.h"

#include <memory>

class PromisePlayersInteractor;

namespace EventSystems::Scheduled {
struct NextPromisesTimeFinished;
}

// The next set of promise players: asked for when the set's date comes.
class PromisesScheduleTrigger : public IScheduleTrigger, public IInteractorCallback {
public:
    static constexpr float EXPIRATION_MINUTES = 240.0f;

    PromisesScheduleTrigger();
    ~PromisesScheduleTrigger() override;

    void ScheduleEvent(DateTime at) override;
    void ScheduleEvent(std::shared_ptr<EventSystems::Scheduled::ScheduledEvent> specificEvent, DateTime at) override;
    void Unschedule() override;

    void OnSuccess() override {}
    void OnError(std::optional<ApiError>) override {}

    void OnNextPromisesTimeFinished(const EventSystems::Scheduled::NextPromisesTimeFinished&);

private:
    // Made at the first request, once the settings name the server.
    std::unique_ptr<PromisePlayersInteractor> promiseInteractor;
    ScheduleDateCheck dates{"PromisesScheduleTrigger"};
    EventSystems::Subscription timeFinished;
    platform::engine::LifeToken life;
};
