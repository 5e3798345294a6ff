/*
 * Stores the caller, then sends the promise request through the base class, which is given the
 * pool's PromisesDataReceiver as a member pointer.
 */
#include "server/promises/PromisePlayersInteractor.h"

#include "server/api/DataReceiverPool.h"

PromisePlayersInteractor::PromisePlayersInteractor()
    : ApiInteractor("PromisePlayersInteractor", &DataReceiverPool::PromisesDataReceiver),
      GET_OFFERS(Url("req=player_promise_get"))
{}

void PromisePlayersInteractor::RequestPromisesOffer(Caller caller)
{
    callback = std::move(caller);
    Get(static_cast<int>(RequestId::GET_OFFERS), GET_OFFERS);
}
