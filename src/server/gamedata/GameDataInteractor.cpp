/*
 * Sends the GET for the whole game state, passing along the pool's shared receiver, which accepts
 * the body only under REQUEST_ID.
 */
#include "server/gamedata/GameDataInteractor.h"

#include "core/api/ApiConsts.h"
#include "core/locator/Core.h"
#include "server/api/ApiExecutor.h"
#include "server/api/DataReceiverPool.h"
#include "server/gamedata/GameDataReceiver.h"

GameDataInteractor::GameDataInteractor()
    : BaseInteractor("GameDataInteractor"),
      GET_INITIAL_DATA(ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=initial"))
{}

void GameDataInteractor::FetchInitialData(CallbackRef<IInteractorCallback> caller)
{
    callback = std::move(caller);
    std::shared_ptr<IDataReceiver> receiver;
    if (Core::DataReceiverPool) {
        receiver = Core::DataReceiverPool->GameDataReceiver;
    }
    // Without an executor nothing is sent, and the caller, though already stored, hears nothing
    // from here.
    if (Core::apiExecutor) {
        Core::apiExecutor->DoGet(REQUEST_ID, GET_INITIAL_DATA, ExecutorCallback(), receiver, true);
    }
}
