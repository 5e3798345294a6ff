#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "core/locator/IScheduleTrigger.h"

#include <memory>

class MatchDetailInteractor;

namespace EventSystems::Scheduled {
struct NextMatchTimeArrives;
struct LiveMatchTimeExpired;
} // namespace EventSystems::Scheduled

// The live window of the user's next match: LIVE from 2 s after kick-off until the configured
// minutes + 1 after it, then NO_LIVE and the after-match update, whose answer schedules the
// following match.
class NextMatchScheduleTrigger : public IScheduleTrigger, public IInteractorCallback {
public:
    static constexpr float EXPIRATION_MINUTES = 1450.0f;

    NextMatchScheduleTrigger();
    ~NextMatchScheduleTrigger() override;

    // `at` is the match's kick-off in server time; it replaces the pending window.
    void ScheduleEvent(DateTime at) override;
    // Only the trigger's own two events; nothing is unscheduled first.
    void ScheduleEvent(std::shared_ptr<EventSystems::Scheduled::ScheduledEvent> specificEvent, DateTime at) override;
    void Unschedule() override;

    // The tutorial manager's answer; without one, the stored tutorial flag's.
    static bool IsTutorialFinished();

    void OnNextMatchTimeArrives(const EventSystems::Scheduled::NextMatchTimeArrives& e);
    void OnLiveMatchTimeExpired(const EventSystems::Scheduled::LiveMatchTimeExpired& e);

    // The answer is applied by MatchDataReceiver; a failure is left to the next download.
    void OnSuccess() override {}
    void OnError(std::optional<ApiError>) override {}

private:
    // Made anew for each after-match request.
    std::unique_ptr<MatchDetailInteractor> matchDetailInteractor;
    EventSystems::Subscription subscriptions;
};
