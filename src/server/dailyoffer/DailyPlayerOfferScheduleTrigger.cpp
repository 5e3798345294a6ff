/*
 * Hands the offer's two moments to the notifications manager and requests a fresh offer when one
 * of them fires. Each kind of event has its own date checker, which is asked before scheduling and
 * told after firing. The answer to a request comes back through DailyPlayerOfferDataReceiver,
 * which schedules the next dates here, so the cycle keeps itself going.
 */
#include "server/dailyoffer/DailyPlayerOfferScheduleTrigger.h"

#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "server/dailyoffer/DailyPlayerOfferInteractor.h"
#include "server/gamedata/GameData.h"
#include "server/notifications/NotificationsManager.h"

using namespace EventSystems::Scheduled;

DailyPlayerOfferScheduleTrigger::DailyPlayerOfferScheduleTrigger()
{
    if (Core::events) {
        subscriptions.Add(Core::events->Subscribe(
            EventSystems::Callback<&DailyPlayerOfferScheduleTrigger::OnNextOfferTimeFinished>(this)));
        subscriptions.Add(
            Core::events->Subscribe(EventSystems::Callback<&DailyPlayerOfferScheduleTrigger::OnOfferExpired>(this)));
    }
}

DailyPlayerOfferScheduleTrigger::~DailyPlayerOfferScheduleTrigger() = default;

void DailyPlayerOfferScheduleTrigger::ScheduleEvent(DateTime at)
{
    ScheduleEvent(std::make_shared<NextDailyPlayerOfferTimeFinished>(), at);
}

void DailyPlayerOfferScheduleTrigger::ScheduleEvent(std::shared_ptr<ScheduledEvent> specificEvent, DateTime at)
{
    ScheduleDateCheck* dates = nullptr;
    // The event's dynamic type picks the checker. A null event fails both casts and ends in the
    // warning.
    if (dynamic_cast<const NextDailyPlayerOfferTimeFinished*>(specificEvent.get())) {
        dates = &nextOfferDates;
    } else if (dynamic_cast<const DailyPlayerOfferExpired*>(specificEvent.get())) {
        dates = &expiryDates;
    } else {
        Log::Warning("[NextDailyPlayerOfferTimeFinished] Scheduling an event not belonging to this trigger.");
        return;
    }
    NotificationsManager* notifications = Core::notifications.Get();
    // The manager is tested first, so a date that cannot be scheduled never reaches the checker.
    if (notifications && dates->Accept(at)) {
        notifications->ScheduleEvent(at, EXPIRATION_MINUTES, std::move(specificEvent));
    }
}

void DailyPlayerOfferScheduleTrigger::Unschedule()
{
    if (NotificationsManager* notifications = Core::notifications.Get()) {
        notifications->UnscheduleEvent(NextDailyPlayerOfferTimeFinished{});
    }
}

void DailyPlayerOfferScheduleTrigger::OnNextOfferTimeFinished(const NextDailyPlayerOfferTimeFinished&)
{
    // Told before the fetch, because the answer brings a new date to this same checker.
    nextOfferDates.Fired();
    Fetch();
}

void DailyPlayerOfferScheduleTrigger::OnOfferExpired(const DailyPlayerOfferExpired&)
{
    expiryDates.Fired();
    // With no offered player held there is nothing to expire, so the request is saved; the
    // next-offer event fetches regardless.
    if (Core::GameData && Core::GameData->DailyPlayerOffer) {
        Fetch();
    }
}

void DailyPlayerOfferScheduleTrigger::Fetch()
{
    if (!interactor) {
        interactor = std::make_unique<DailyPlayerOfferInteractor>();
    }
    interactor->GetDailyOffer(CallbackRef<IInteractorCallback>(this, life));
}
