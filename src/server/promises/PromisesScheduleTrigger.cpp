/*
 * Requests the next promise players when their scheduled time is up. The answer goes through
 * PromisesDataReceiver, which schedules the following date, so the cycle keeps itself going.
 */
#include "server/promises/PromisesScheduleTrigger.h"

#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "server/promises/PromisePlayersInteractor.h"

using EventSystems::Scheduled::NextPromisesTimeFinished;

namespace {

std::shared_ptr<const EventSystems::Scheduled::ScheduledEvent> NewEvent()
{
    return std::make_shared<const NextPromisesTimeFinished>();
}

} // namespace

PromisesScheduleTrigger::PromisesScheduleTrigger() : OneEventScheduleTrigger("PromisesScheduleTrigger", &NewEvent)
{
    // Subscribes only here, so the event system must exist before this object is built.
    if (Core::events) {
        timeFinished = Core::events->Subscribe(
            EventSystems::Callback<&PromisesScheduleTrigger::OnNextPromisesTimeFinished>(this));
    }
}

// Defined here because the unique_ptr needs the full PromisePlayersInteractor type, which the
// header only declares.
PromisesScheduleTrigger::~PromisesScheduleTrigger() = default;

void PromisesScheduleTrigger::OnNextPromisesTimeFinished(const NextPromisesTimeFinished&)
{
    Log::DebugInfo("Promises event request");
    // Marked before the request, so that the answer reschedules a trigger already counted as
    // fired.
    MarkFired();
    if (!promiseInteractor) {
        promiseInteractor = std::make_unique<PromisePlayersInteractor>();
    }
    promiseInteractor->RequestPromisesOffer(CallbackRef<IInteractorCallback>(this, life));
}
