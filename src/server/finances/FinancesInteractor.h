#pragma once

#include "server/api/ApiInteractor.h"

#include <string>

// The club's season finances; FinancesDataReceiver announces them without storing them.
class FinancesInteractor : public ApiInteractor {
public:
    enum class RequestId : int { GET_FINANCES = 0 };

    FinancesInteractor();

    void FetchFinances(Caller caller);

    const std::string GET_FINANCES;
};
