/*
 * Turns the end of a stadium build into a fresh stadium and an inbox entry. ScheduleEvent hands
 * the end time to the notifications manager; when the finished event arrives, the subscription
 * made in the constructor requests the stadium, and the answer comes back to OnSuccess or OnError.
 */
#include "server/stadium/StadiumBuildingScheduleTrigger.h"

#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/Preferences.h"
#include "server/gamedata/GameData.h"
#include "server/notifications/InboxNotificationsModel.h"
#include "server/notifications/NotificationsManager.h"
#include "server/stadium/StadiumInteractor.h"

using EventSystems::Scheduled::StadiumBuildingFinished;

StadiumBuildingScheduleTrigger::StadiumBuildingScheduleTrigger()
{
    if (Core::events) {
        buildingFinished = Core::events->Subscribe(
            EventSystems::Callback<&StadiumBuildingScheduleTrigger::RequestUpdatedStadiumData>(this));
    }
}

// Defined here because destroying the unique_ptr needs the complete StadiumInteractor, which the
// header only declares.
StadiumBuildingScheduleTrigger::~StadiumBuildingScheduleTrigger() = default;

void StadiumBuildingScheduleTrigger::ScheduleEvent(DateTime at)
{
    if (NotificationsManager* notifications = Core::notifications.Get()) {
        notifications->ScheduleEvent<StadiumBuildingFinished>(at, EXPIRATION_MINUTES);
    }
}

void StadiumBuildingScheduleTrigger::ScheduleEvent(
    std::shared_ptr<EventSystems::Scheduled::ScheduledEvent> specificEvent, DateTime at)
{
    // A null event fails this cast too, and is refused with the same warning. The event serves
    // only as a type check: the time comes from the second argument.
    if (!dynamic_cast<const StadiumBuildingFinished*>(specificEvent.get())) {
        Log::Warning("[StadiumBuildingScheduleTrigger] Scheduling an event not belonging to this trigger.");
        return;
    }
    ScheduleEvent(at);
}

void StadiumBuildingScheduleTrigger::Unschedule()
{
    if (NotificationsManager* notifications = Core::notifications.Get()) {
        notifications->UnscheduleEvent(StadiumBuildingFinished{});
    }
}

void StadiumBuildingScheduleTrigger::RequestUpdatedStadiumData(const StadiumBuildingFinished&)
{
    // Made at the first build end, not with the trigger: the start-up reset makes the trigger before
    // the settings that name the server are read, and the interactor builds its addresses once.
    if (!stadiumInteractor) {
        stadiumInteractor = std::make_unique<StadiumInteractor>();
    }
    // Each request opens with StartInteracting, and both outcomes close it with StopInteracting.
    stadiumInteractor->StartInteracting();
    stadiumInteractor->RequestStadiumData(CallbackRef<IInteractorCallback>(this, life));
}

void StadiumBuildingScheduleTrigger::OnSuccess()
{
    if (Core::GameData && Core::GameData->InboxNotifications) {
        Core::GameData->InboxNotifications->AppendLocalInboxNotification(
            NotificationMessageModel::NotificationAction::GOTO_BUILDING);
        if (Core::preferences) {
            // Undoes the flag that StadiumDataReceiver sets when an upgrade is accepted.
            Core::preferences->SetBool(Preferences::PrefKey::STADIUM_BUILDING_STARTED, false);
        }
    }
    if (stadiumInteractor) {
        stadiumInteractor->StopInteracting();
    }
}

// A failed fetch adds no inbox entry and leaves the started flag as it was; it only ends the
// interaction.
void StadiumBuildingScheduleTrigger::OnError(std::optional<ApiError>)
{
    if (stadiumInteractor) {
        stadiumInteractor->StopInteracting();
    }
}
