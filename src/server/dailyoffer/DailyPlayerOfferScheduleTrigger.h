#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "core/locator/IScheduleTrigger.h"
#include "platform/engine/LifeToken.h"
#include "server/notifications/ScheduleDateCheck.h"

#include <memory>

class DailyPlayerOfferInteractor;

namespace EventSystems::Scheduled {
struct NextDailyPlayerOfferTimeFinished;
struct DailyPlayerOfferExpired;
} // namespace EventSystems::Scheduled

// The daily offer's two moments: its expiry (refetched only while an offered player is held) and
// the next offer.
class DailyPlayerOfferScheduleTrigger : public IScheduleTrigger, public IInteractorCallback {
public:
    static constexpr float EXPIRATION_MINUTES = 240.0f;

    DailyPlayerOfferScheduleTrigger();
    ~DailyPlayerOfferScheduleTrigger() override;

    void ScheduleEvent(DateTime at) override;
    void ScheduleEvent(std::shared_ptr<EventSystems::Scheduled::ScheduledEvent> specificEvent, DateTime at) override;
    void Unschedule() override;

    void OnSuccess() override {}
    void OnError(std::optional<ApiError>) override {}

    void OnNextOfferTimeFinished(const EventSystems::Scheduled::NextDailyPlayerOfferTimeFinished&);
    void OnOfferExpired(const EventSystems::Scheduled::DailyPlayerOfferExpired&);

private:
    void Fetch();

    // Made at the first request, once the settings name the server.
    std::unique_ptr<DailyPlayerOfferInteractor> interactor;
    ScheduleDateCheck nextOfferDates{"NextDailyPlayerOfferTimeFinished"};
    ScheduleDateCheck expiryDates{"DailyPlayerOfferExpired"};
    EventSystems::Subscription subscriptions;
    platform::engine::LifeToken life;
};
