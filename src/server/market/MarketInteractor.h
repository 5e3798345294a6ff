#pragma once

#include "core/api/BaseInteractor.h"
#include "core/locator/IAuctionCloser.h"

#include <memory>
#include <string>

class SinglePlayerAuctionModel;

// The market requests of the game server: the auction room, a bid (with its client-side checks
// and the optimistic local bid), the close of an auction, the scouting list and its speed-up.
// While the tutorial runs the room comes from its file and bids are never sent.
class MarketInteractor : public BaseInteractor, public IAuctionCloser {
public:
    enum class RequestId : int {
        GET_AUCTION = 0,
        GET_TUTORIAL_AUCTION = 1,
        GET_SCOUTED_PLAYERS = 2,
        SPEED_UP_SCOUTING = 3,
        BID_FOR_PLAYER = 4,
    };
    using AuctionRef = std::shared_ptr<SinglePlayerAuctionModel>;
    using Caller = CallbackRef<IInteractorCallback>;

    static constexpr const char* TUTORIAL_AUCTION_FOLDER = "Tutorial Auction";
    static constexpr const char* TUTORIAL_AUCTION_FILE = "tutorial_auction_players.json";

    MarketInteractor();

    void StartInteracting() override { BaseInteractor::StartInteracting(); }
    void StopInteracting() override { BaseInteractor::StopInteracting(); }

    // While the tutorial runs the caller is not called: the room comes from the tutorial file.
    void FetchAuction(Caller caller);
    // Sends nothing and tells the caller nothing when the check refuses (it told the user).
    void PlaceBid(const AuctionRef& auction, Caller caller);
    // The squad room and the rise over the user's own previous bid.
    bool CanPlaceNextBid(const AuctionRef& auction) const;
    void UpdateAuctionModel(const AuctionRef& auction);
    void SetTutorialAuctions(const std::string& text);
    void ResolveSinglePlayerAuction(const AuctionRef& auction, Caller caller) override;
    void FetchScoutedPlayers(Caller caller);
    void SpeedUpScouting(Caller caller);

    const std::string GET_AUCTION;
    const std::string BID_FOR_PLAYER;
    const std::string RESOLVE_AUCTION;
    const std::string GET_SCOUTED_PLAYERS;
    const std::string SPEED_UP_SCOUTING;

private:
    platform::engine::LifeToken life;
};
