/*
 * Each arrival of the scheduled time moves the stored season status one step and books the next
 * step from a date held in that same status, so one pending event at a time carries the cycle
 * forward. The chain pauses once the season is live again, and the next booking has to come from
 * outside through ScheduleEvent. Listeners hear of a step only after the status, the booking and
 * the caches are up to date.
 */
#include "server/season/SeasonStatusChangeScheduleTrigger.h"

#include "competitions/calendar/CalendarModel.h"
#include "competitions/season/SeasonStatusModel.h"
#include "competitions/season/UserLeaguesCache.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "server/gamedata/GameData.h"
#include "server/notifications/NotificationsManager.h"
#include "squad/models/TeamModel.h"

using namespace EventSystems::Scheduled;
using Status = SeasonStatusModel::Status;

namespace {

void ForgetSeasonCaches()
{
    if (Core::GameData && Core::GameData->Team) {
        // The list is emptied in place, not replaced, so whoever holds the same list sees it empty
        // too.
        if (const auto& matches = Core::GameData->Team->Calendar().Matches) {
            matches->clear();
        }
    }
    UserLeaguesCache::ClearAll();
}

} // namespace

SeasonStatusChangeScheduleTrigger::SeasonStatusChangeScheduleTrigger()
{
    if (Core::events) {
        subscription = Core::events->Subscribe(
            EventSystems::Callback<&SeasonStatusChangeScheduleTrigger::ChangeSeasonStatus>(this));
    }
}

void SeasonStatusChangeScheduleTrigger::ScheduleEvent(DateTime at)
{
    if (Core::notifications) {
        Core::notifications->ScheduleEvent<SeasonStatusChangeTimeArrives>(at, EXPIRATION_MINUTES);
    }
}

void SeasonStatusChangeScheduleTrigger::ScheduleEvent(std::shared_ptr<ScheduledEvent> specificEvent, DateTime at)
{
    if (dynamic_cast<SeasonStatusChangeTimeArrives*>(specificEvent.get()) == nullptr) {
        Log::Warning("[SeasonStatusChangeScheduleTrigger] Ignoring an event that is not a season change");
        return;
    }
    ScheduleEvent(at);
}

void SeasonStatusChangeScheduleTrigger::Unschedule()
{
    if (Core::notifications) {
        Core::notifications->UnscheduleEvent(SeasonStatusChangeTimeArrives{});
    }
}

void SeasonStatusChangeScheduleTrigger::ChangeSeasonStatus(const SeasonStatusChangeTimeArrives&)
{
    const auto status = Core::GameData ? Core::GameData->SeasonStatus : nullptr;
    // Without a status there is nothing to step: no event is booked and no change is announced.
    if (!status) {
        return;
    }
    switch (status->State) {
    case Status::SEASON_LIVE:
        status->State = Status::SEASON_FINISHED;
        // A live season that ends here books SeasonRestartDate; the arrival of that date enters
        // the next case, which books NextSeasonStartDate.
        ScheduleEvent(status->SeasonRestartDate);
        break;
    case Status::SEASON_FINISHED:
        status->State = Status::SEASON_RESTARTING;
        ScheduleEvent(status->NextSeasonStartDate);
        // This must come before SeasonStatusChanged is triggered below, or listeners that read the
        // caches would still find the old season.
        ForgetSeasonCaches();
        break;
    case Status::SEASON_RESTARTING:
        // The next end date comes with the next initial download.
        status->State = Status::SEASON_LIVE;
        break;
    }
    if (Core::events) {
        Core::events->Trigger(EventSystems::SeasonStatusChanged{});
    }
}
