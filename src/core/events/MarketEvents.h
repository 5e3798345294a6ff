/*
 * Bus events for the market as a whole and for the auction of a single player. The market ones
 * only signal that data has arrived and carry none of it.
 */
#pragma once

#include <memory>
#include <string>

class SinglePlayerAuctionModel;
class AuctionBidModel;

namespace EventSystems::Market {

struct AuctionDataReceived {};

struct ScoutingDataReceived {};

} // namespace EventSystems::Market

namespace EventSystems::SingleAuctionPlayer {

struct AuctionPlayerUpdated {
    std::shared_ptr<SinglePlayerAuctionModel> SinglePlayerAuction;
};

// The id travels beside the bid, so a handler can tell which player it concerns without reading
// the bid.
struct AuctionPlayerBidUpdated {
    std::string PlayerId;
    std::shared_ptr<AuctionBidModel> UpdatedBid;
};

struct CurrentUserLastBidNotAccepted {
    std::string PlayerId;
};

struct RefreshAuctionRoomList {};

} // namespace EventSystems::SingleAuctionPlayer
