#pragma once

#include "core/api/CallbackRef.h"
#include "core/api/IInteractorCallback.h"

#include <memory>

class SinglePlayerAuctionModel;

// The close request an auction sends one second after its end. MarketInteractor implements it;
// Core::MakeAuctionCloser() makes one for each auction that needs it.
class IAuctionCloser {
public:
    virtual ~IAuctionCloser() = default;

    virtual void StartInteracting() = 0;
    virtual void StopInteracting() = 0;
    // Without the user in the auction nothing is sent and the callback succeeds at once.
    virtual void ResolveSinglePlayerAuction(
        const std::shared_ptr<SinglePlayerAuctionModel>& auction, CallbackRef<IInteractorCallback> callback)
        = 0;
};
