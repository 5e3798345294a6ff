#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform::json {
class Reader;
}

// One bid of an auction. Hard coins are absolute and the only rank; soft coins are the amount
// offered above the player's price. Stored bids are never changed: a change is a new bid.
class AuctionBidModel {
public:
    std::string TeamId;
    std::string UserId;
    std::string UserPicture;
    std::string Username;
    std::int32_t HardCoins = 0;
    float SoftCoins = 0;
    // The player's soft-coin price, set by the client on every bid it makes or reads.
    float BaseSoftCoinsForPlayer = 0;

    // Same club, hard and soft coins; the other members do not count.
    bool Equals(const AuctionBidModel* other) const;
    std::shared_ptr<AuctionBidModel> Clone() const;

    // Never 0: bids with equal hard coins keep no defined order.
    static int BidComparerHigherOfferFirst(const AuctionBidModel& x, const AuctionBidModel& y);
    static int BidComparerLowerOfferFirst(const AuctionBidModel& x, const AuctionBidModel& y);

    static void Read(platform::json::Reader& in, AuctionBidModel& model);
};
