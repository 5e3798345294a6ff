#pragma once

#include "platform/services/RealtimeDatabaseClient.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class AuctionBidModel;

namespace platform::tween {
class Sequence;
}

// The bids of one auction: those the server accepted, at most one per club, kept current from the
// realtime database, and the user's own optimistic bid (the local bid), reconciled with the
// accepted one three seconds after each own bid. Main thread only, but for the map, which a
// worker may read into too.
class SinglePlayerAuctionBidList : public std::enable_shared_from_this<SinglePlayerAuctionBidList> {
public:
    using BidRef = std::shared_ptr<AuctionBidModel>;
    using Snapshot = platform::Result<platform::services::DataSnapshot>;

    class SinglePlayerAuctionBidListListener {
    public:
        virtual ~SinglePlayerAuctionBidListListener() = default;
        virtual void OnBidUpdated(const BidRef& updatedBid) = 0;
        virtual void OnCurrentUserAcceptedBidLowerThanLocalBid() = 0;
        virtual void ForceRefreshBiddersList() = 0;
        virtual float GetPlayerBaseSoftCoin() const = 0;
    };

    static constexpr float DUMP_ACCEPTED_BIDS_IN_LOCAL_DELAY_SECONDS = 3.0f;
    // A user name or picture address past this many bytes marks a bid as not the server's.
    static constexpr std::size_t MAX_BID_TEXT_BYTES = 2048;

    ~SinglePlayerAuctionBidList();

    // The owning auction, which outlives its list.
    SinglePlayerAuctionBidListListener* Listener = nullptr;

    // A club's stored bid is replaced only by one with strictly more hard coins.
    void AddBid(const BidRef& bid);
    void AddUserLocalBid(const BidRef& bid);
    void AddTutorialFakeBid(const BidRef& bid);
    void RestartDumpAcceptedBidTimer();
    void ForceDumpAcceptedBid();
    void DumpAcceptedBidToLocalBid();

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
    bool IsReconciliationPending() const;

    void StartListeningRealtimeChanges(const std::string& bidId);
    void StopListeningRealtimeChanges();
    void StartListeningBidIdNode();
    void StopListeningBidIdNode();
    void StartListeningBidsListNode();
    void StopListeningBidsListNode();

    // A child of the bids node as a bid of this auction; none, with a warning, for one that is
    // not a bid the server could have written.
    BidRef ReadBid(const platform::services::DataSnapshot& child) const;

private:
    // Under the map's lock, for a bid the map now holds under `key`.
    void NoteAccepted(const std::string& key, const BidRef& bid);
    void GetInitialBids();
    void BidNodeChildAdded(const Snapshot& args);
    void OnBidsUpdated(const Snapshot& args);

    // Shared with whatever completes the first read of the bids.
    mutable std::mutex serverAcceptedAuctionBidsLock;
    std::optional<std::map<std::string, BidRef>> serverAcceptedAuctionBids;
    // Moves whenever the map's set of clubs changes; with the last look-up of the user's club in
    // it, under the same lock.
    std::uint64_t acceptedBidsVersion = 0;
    struct OwnBidLookup {
        std::uint64_t version = 0;
        std::string team;
        bool found = false;
        bool valid = false;
    };
    mutable OwnBidLookup ownBidLookup;
    // The map's first bid in the sorted order (most hard coins, then the first club by key), kept
    // as bids arrive under the same lock: a club's bid only ever rises, so each new one is
    // compared with it alone. Every bid redraws its row several times over.
    BidRef highestAccepted;
    std::string highestAcceptedKey;
    BidRef lastLocalUserAuctionBid;
    std::shared_ptr<platform::tween::Sequence> timerSequence;
    std::string bidId;
    std::uint64_t bidNodeListener = 0;
    std::uint64_t bidsAddedListener = 0;
    std::uint64_t bidsChangedListener = 0;
};
