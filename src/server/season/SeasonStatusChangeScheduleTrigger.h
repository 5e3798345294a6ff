#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "core/locator/IScheduleTrigger.h"

#include <memory>

namespace EventSystems::Scheduled {
struct SeasonStatusChangeTimeArrives;
}

// Steps the season at the server's three dates: live, finished, restarting, live again. The
// restart forgets the old season's calendar and cached competitions.
class SeasonStatusChangeScheduleTrigger : public IScheduleTrigger, public IInteractorCallback {
public:
    static constexpr float EXPIRATION_MINUTES = 240.0f;

    SeasonStatusChangeScheduleTrigger();

    void ScheduleEvent(DateTime at) override;
    // Only the trigger's own event.
    void ScheduleEvent(std::shared_ptr<EventSystems::Scheduled::ScheduledEvent> specificEvent, DateTime at) override;
    void Unschedule() override;

    void ChangeSeasonStatus(const EventSystems::Scheduled::SeasonStatusChangeTimeArrives& e);

    // It sends no request.
    void OnSuccess() override {}
    void OnError(std::optional<ApiError>) override {}

private:
    EventSystems::Subscription subscription;
};
