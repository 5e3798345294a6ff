/*
 * Sends the GET request for the daily offer to an address built once in the constructor, storing
 * the caller before the request goes out.
 */
#include "server/dailyoffer/DailyPlayerOfferInteractor.h"

#include "server/api/DataReceiverPool.h"

DailyPlayerOfferInteractor::DailyPlayerOfferInteractor()
    : ApiInteractor("DailyPlayerOfferInteractor", &DataReceiverPool::DailyPlayerOfferDataReceiver),
      GET_DAILY_OFFER(Url("req=daily_player_offer_get"))
{}

void DailyPlayerOfferInteractor::GetDailyOffer(Caller caller)
{
    callback = std::move(caller);
    Get(static_cast<int>(RequestId::GET_DAILY_OFFER), GET_DAILY_OFFER);
}
