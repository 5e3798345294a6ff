#pragma once

#include "core/api/BaseInteractor.h"

#include <string>

// Asks the server for the whole game state of the user's club; GameDataReceiver stores it and
// raises GameDataReceived.
class GameDataInteractor : public BaseInteractor {
public:
    static constexpr int REQUEST_ID = -1;

    GameDataInteractor();

    // The caller hears OnSuccess once the body has been handed on, before anything is stored; the
    // download's own outcome comes only with GameDataReceived.
    void FetchInitialData(CallbackRef<IInteractorCallback> caller);

    const std::string GET_INITIAL_DATA;
};
