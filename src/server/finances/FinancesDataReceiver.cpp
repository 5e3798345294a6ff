/*
 * Reads the answer to the finances request and passes the resulting model on as an event. Other
 * request ids, and answers that come while there is no deserializer pool, are ignored.
 */
#include "server/finances/FinancesDataReceiver.h"

#include "club/finances/FinancesModel.h"
#include "core/api/DeserializerPool.h"
#include "core/events/DataReceivedEvents.h"
#include "server/api/AnswerSteps.h"
#include "server/finances/FinancesInteractor.h"

void FinancesDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    if (requestId != static_cast<int>(FinancesInteractor::RequestId::GET_FINANCES) || !Core::DeserializerPool) {
        return;
    }
    AnswerSteps::Read(Core::DeserializerPool->FinancesDeserializer, data, [](std::shared_ptr<FinancesModel> finances) {
        // Nothing is raised for a null model, so listeners can rely on having one.
        if (finances) {
            AnswerSteps::Raise(EventSystems::DataReceived::FinancesDataRecieved{std::move(finances)});
        }
    });
}
