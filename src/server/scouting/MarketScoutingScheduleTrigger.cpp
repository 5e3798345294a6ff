#include "server/scouting/MarketScoutingScheduleTrigger.h"

#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/Core.h"
#include "server/market/MarketInteractor.h"
#include "server/notifications/NotificationsManager.h"

using EventSystems::Scheduled::NextScoutingTimeFinished;

MarketScoutingScheduleTrigger::MarketScoutingScheduleTrigger()
{
    if (Core::events) {
        timeFinished = Core::events->Subscribe(
            EventSystems::Callback<&MarketScoutingScheduleTrigger::OnNextScoutingTimeFinished>(this));
    }
}

MarketScoutingScheduleTrigger::~MarketScoutingScheduleTrigger() = default;

void MarketScoutingScheduleTrigger::ScheduleEvent(DateTime at)
{
    NotificationsManager* notifications = Core::notifications.Get();
    if (notifications && dates.Accept(at)) {
        notifications->ScheduleEvent<NextScoutingTimeFinished>(at, EXPIRATION_MINUTES);
    }
}

void MarketScoutingScheduleTrigger::ScheduleEvent(
    std::shared_ptr<EventSystems::Scheduled::ScheduledEvent> specificEvent, DateTime at)
{
    if (dynamic_cast<const NextScoutingTimeFinished*>(specificEvent.get())) {
        ScheduleEvent(at);
    }
}

void MarketScoutingScheduleTrigger::Unschedule()
{
    if (NotificationsManager* notifications = Core::notifications.Get()) {
        notifications->UnscheduleEvent(NextScoutingTimeFinished{});
    }
}

void MarketScoutingScheduleTrigger::OnNextScoutingTimeFinished(const NextScoutingTimeFinished&)
{
    dates.Fired();
    if (!marketInteractor) {
        marketInteractor = std::make_unique<MarketInteractor>();
    }
    marketInteractor->FetchScoutedPlayers(CallbackRef<IInteractorCallback>(this, life));
}
