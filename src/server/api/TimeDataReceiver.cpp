#include "server/api/TimeDataReceiver.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "server/api/DeserializerPool.h"
#include "server/api/ServerTimeDeserializer.h"
#include "server/api/TimeInteractor.h"

void TimeDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    if (requestId != static_cast<int>(TimeInteractor::RequestId::GET_SERVER_TIME) || !Core::DeserializerPool) {
        return;
    }
    Core::DeserializerPool->ServerTimeDeserializer->Deserialize(
        data, [](IDeserializer<ServerTimeModel>::Result result) {
            if (result.model && Core::events) {
                Core::events->Trigger(EventSystems::DataReceived::TimeSynchronizationReceived{
                    std::make_shared<ServerTimeModel>(*result.model)});
            }
        });
}
