#pragma once

#include "server/api/ApiInteractor.h"

#include <string>

// The request for the current set of promise players; PromisesDataReceiver applies the answer.
class PromisePlayersInteractor : public ApiInteractor {
public:
    enum class RequestId : int { GET_OFFERS = 0 };

    PromisePlayersInteractor();

    void RequestPromisesOffer(Caller caller);

    const std::string GET_OFFERS;
};
