#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class AuctionBidModel;

// The bids of one auction: those the server accepted, at most one per club, and the user's own
// optimistic bid (the local bid). Holds the bids and answers the queries of the auction; the
// realtime listeners and the three-second reconciliation are not part of it yet.
class SinglePlayerAuctionBidList {
public:
    using BidRef = std::shared_ptr<AuctionBidModel>;

    static constexpr float DUMP_ACCEPTED_BIDS_IN_LOCAL_DELAY_SECONDS = 3.0f;

    // A club's stored bid is replaced only by one with strictly more hard coins.
    void AddBid(const BidRef& bid);
    void AddUserLocalBid(const BidRef& bid);
    void AddTutorialFakeBid(const BidRef& bid);

    // A new list, most hard coins first; the local bid stands in for the user's club when it
    // offers more than the club's accepted bid.
    std::vector<BidRef> GetAuctionBidsSorted() const;
    // The local bid while no bid is accepted, else the first sorted bid; none without either.
    BidRef GetHighestAuctionBidModel() const;
    int GetCurrentWinningBidHardCoin() const;
    float GetCurrentWinningBidSoftCoin() const;
    bool IsTeamWiningTheAuction(const std::string& teamId) const;
    bool IsCurrentUserOnThisAuction() const;
    bool IsEmpty() const;
    bool IsAcceptedBidsEmpty() const;
    BidRef GetAuctionBidForCurrentUserTeam() const;

private:
    // Shared with the worker that completes the first read of the bids.
    mutable std::mutex serverAcceptedAuctionBidsLock;
    std::optional<std::map<std::string, BidRef>> serverAcceptedAuctionBids;
    BidRef lastLocalUserAuctionBid;
};
