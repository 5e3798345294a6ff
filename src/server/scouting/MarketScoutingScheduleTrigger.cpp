/*
 * Fetches the scouting list again when NextScoutingTimeFinished is raised. The constructor
 * subscribes; the handler marks the event as fired and asks a MarketInteractor for the list.
 */
#include "server/scouting/MarketScoutingScheduleTrigger.h"

#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/Core.h"
#include "server/market/MarketInteractor.h"

using EventSystems::Scheduled::NextScoutingTimeFinished;

namespace {

std::shared_ptr<const EventSystems::Scheduled::ScheduledEvent> NewEvent()
{
    return std::make_shared<const NextScoutingTimeFinished>();
}

} // namespace

MarketScoutingScheduleTrigger::MarketScoutingScheduleTrigger()
    : OneEventScheduleTrigger("MarketScoutingScheduleTrigger", &NewEvent)
{
    // Without an event system at construction there is no subscription, and it isn't tried again
    // later.
    if (Core::events) {
        timeFinished = Core::events->Subscribe(
            EventSystems::Callback<&MarketScoutingScheduleTrigger::OnNextScoutingTimeFinished>(this));
    }
}

// Defined here because the unique_ptr needs the complete MarketInteractor type to delete it.
MarketScoutingScheduleTrigger::~MarketScoutingScheduleTrigger() = default;

void MarketScoutingScheduleTrigger::OnNextScoutingTimeFinished(const NextScoutingTimeFinished&)
{
    MarkFired();
    if (!marketInteractor) {
        marketInteractor = std::make_unique<MarketInteractor>();
    }
    marketInteractor->FetchScoutedPlayers(CallbackRef<IInteractorCallback>(this, life));
}
