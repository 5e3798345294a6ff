/*
 * Sends the finances request and leaves the answer to FinancesDataReceiver; the caller is stored
 * before Get, so it is in place once the request starts.
 */
#include "server/finances/FinancesInteractor.h"

#include "core/locator/Core.h"
#include "server/api/DataReceiverPool.h"

#include <utility>

FinancesInteractor::FinancesInteractor()
    : ApiInteractor("FinancesInteractor", &DataReceiverPool::FinancesDataReceiver),
      GET_FINANCES(Url("req=team_soft_transactions"))
{}

void FinancesInteractor::FetchFinances(Caller caller)
{
    callback = std::move(caller);
    Get(static_cast<int>(RequestId::GET_FINANCES), GET_FINANCES);
}
