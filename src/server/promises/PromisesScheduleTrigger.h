#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "platform/engine/LifeToken.h"
#include "server/notifications/OneEventScheduleTrigger.h"

#include <memory>

class PromisePlayersInteractor;

namespace EventSystems::Scheduled {
struct NextPromisesTimeFinished;
}

// The next set of promise players: asked for when the set's date comes.
class PromisesScheduleTrigger : public OneEventScheduleTrigger, public IInteractorCallback {
public:
    PromisesScheduleTrigger();
    ~PromisesScheduleTrigger() override;

    void OnSuccess() override {}
    void OnError(std::optional<ApiError>) override {}

    void OnNextPromisesTimeFinished(const EventSystems::Scheduled::NextPromisesTimeFinished&);

private:
    // Made at the first request, once the settings name the server.
    std::unique_ptr<PromisePlayersInteractor> promiseInteractor;
    EventSystems::Subscription timeFinished;
    platform::engine::LifeToken life;
};
