#pragma once

#include "server/api/ApiInteractor.h"

#include <string>

// The request for the daily player offer; DailyPlayerOfferDataReceiver applies the answer.
class DailyPlayerOfferInteractor : public ApiInteractor {
public:
    enum class RequestId : int { GET_DAILY_OFFER = 0 };

    DailyPlayerOfferInteractor();

    void GetDailyOffer(Caller caller);

    const std::string GET_DAILY_OFFER;
};
