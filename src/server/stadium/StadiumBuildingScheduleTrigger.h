#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "core/locator/IScheduleTrigger.h"
#include "platform/engine/LifeToken.h"

#include <memory>

class StadiumInteractor;

namespace EventSystems::Scheduled {
struct StadiumBuildingFinished;
}

// The end of the running build: fires a minute after the server's end, fetches the stadium again
// and tells the club's inbox that the build is done.
class StadiumBuildingScheduleTrigger : public IScheduleTrigger, public IInteractorCallback {
public:
    static constexpr float EXPIRATION_MINUTES = 240.0f;

    StadiumBuildingScheduleTrigger();
    ~StadiumBuildingScheduleTrigger() override;

    void ScheduleEvent(DateTime at) override;
    void ScheduleEvent(std::shared_ptr<EventSystems::Scheduled::ScheduledEvent> specificEvent, DateTime at) override;
    void Unschedule() override;

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

    void RequestUpdatedStadiumData(const EventSystems::Scheduled::StadiumBuildingFinished& finished);

private:
    // Made at the first build end.
    std::unique_ptr<StadiumInteractor> stadiumInteractor;
    EventSystems::Subscription buildingFinished;
    platform::engine::LifeToken life;
};
