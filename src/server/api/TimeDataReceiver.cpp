/*
 * Handles the answer to the server time request: parses it through the shared deserializer and, if
 * both dates are present, announces the model as an event.
 */
#include "server/api/TimeDataReceiver.h"

#include "core/api/DeserializerPool.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "server/api/ServerTimeDeserializer.h"
#include "server/api/TimeInteractor.h"

void TimeDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    // Answers to other requests are ignored, as are those that arrive without a deserializer pool.
    if (requestId != static_cast<int>(TimeInteractor::RequestId::GET_SERVER_TIME) || !Core::DeserializerPool) {
        return;
    }
    Core::DeserializerPool->ServerTimeDeserializer->Deserialize(
        data, [](IDeserializer<ServerTimeModel>::Result result) {
            // An answer without both dates (a maintenance notice, zeros) would move the clock by
            // decades: it is no synchronisation.
            if (result.model && result.model->SendTime != DateTime{} && result.model->ServerTime != DateTime{}
                && Core::events) {
                // Listeners get a shared copy, which can outlive the parse result. Core::events is
                // tested inside the continuation because parsing ends later than this call.
                Core::events->Trigger(EventSystems::DataReceived::TimeSynchronizationReceived{
                    std::make_shared<ServerTimeModel>(*result.model)});
            }
        });
}
