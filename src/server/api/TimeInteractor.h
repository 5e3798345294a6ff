#pragma once

#include "core/api/BaseInteractor.h"

#include <string>

class TimeInteractor : public BaseInteractor {
public:
    enum class RequestId { GET_SERVER_TIME = 0 };

    TimeInteractor();

    // The one request sent without the sign-in token.
    void FetchServerTime(CallbackRef<IInteractorCallback> caller);

    const std::string GET_SERVER_TIME;
};
