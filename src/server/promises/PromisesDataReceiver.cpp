/*
 * Turns the answer to a promise request into the current offer. The text is deserialized and
 * handed to ApplyOffer, which stores it, announces it and sets the time of the next request.
 */
#include "server/promises/PromisesDataReceiver.h"

#include "core/api/DeserializerPool.h"
#include "core/events/DataReceivedEvents.h"
#include "core/locator/IScheduleTrigger.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "market/offers/PromisesOfferModel.h"
#include "server/api/AnswerSteps.h"
#include "server/gamedata/GameData.h"
#include "server/promises/PromisePlayersInteractor.h"

#include <chrono>

void PromisesDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    // Other request ids are ignored, as is an answer that comes while there is no deserializer
    // pool.
    if (static_cast<PromisePlayersInteractor::RequestId>(requestId) != PromisePlayersInteractor::RequestId::GET_OFFERS
        || !Core::DeserializerPool) {
        return;
    }
    AnswerSteps::Read(Core::DeserializerPool->PromisesDeserializer, data, &ApplyOffer);
}

void PromisesDataReceiver::ApplyOffer(std::shared_ptr<PromisesOfferModel> offer)
{
    if (!offer || !Core::GameData) {
        return;
    }
    // Stored before the event is raised, because PromisesOfferController ignores the event's
    // content and reads the offer from GameData.
    Core::GameData->PromisesOffer = offer;
    AnswerSteps::Raise(EventSystems::DataReceived::PromisesOfferDataReceived{offer});
    // The moment fires a minute after the server's, so the server has moved on by then.
    offer->NextPlayersAtDate += std::chrono::minutes{1};
    if (Core::scheduleTriggerPool && Core::scheduleTriggerPool->Promises) {
        // The old date is cleared before the new one is set. A server date of 12:00 is scheduled
        // as 12:01.
        Core::scheduleTriggerPool->Promises->Unschedule();
        Core::scheduleTriggerPool->Promises->ScheduleEvent(offer->NextPlayersAtDate);
    }
}
