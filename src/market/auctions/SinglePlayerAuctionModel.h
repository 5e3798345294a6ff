#pragma once

#include "core/time/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AuctionBidModel;
class PlayerModel;
class SinglePlayerAuctionBidList;

namespace platform::json {
class Reader;
template <typename E>
class EnumNames;
} // namespace platform::json

// One live auction of one player, in the room's list or in GameData's focused auctions. The
// highest bid is the bid list's: the first accepted bid, else the user's local bid.
class SinglePlayerAuctionModel : public std::enable_shared_from_this<SinglePlayerAuctionModel> {
public:
    using BidRef = std::shared_ptr<AuctionBidModel>;

    enum class State : std::int32_t {
        LIVE = 0,
        // The end passed; the close answer is awaited.
        WAITING = 1,
        WON = 2,
        LOST = 3,
    };

    std::string IdBid;
    std::string IdRoom;
    std::shared_ptr<PlayerModel> Player;
    std::optional<DateTime> EndDate;
    State AuctionState = State::LIVE;

    SinglePlayerAuctionModel();

    bool IsCurrentUserOnThisAuction() const;
    int GetCurrentWinningBidHardCoin() const;
    float GetCurrentWinningBidSoftCoin() const;
    int GetNextBidHardCoin() const;
    // The full soft-coin price of the next bid.
    float GetNextBidSoftCoinToBeDisplayed() const;
    // The SoftCoins of the next own bid.
    float GetNextIncrementalBidSoftCoin() const;
    bool IsTeamWiningTheAuction(const std::string& teamId) const;
    // Never without an end date.
    bool IsFinished() const;
    bool IsAuctionBidsListEmpty() const;
    std::vector<BidRef> GetAuctionBidsSorted() const;
    BidRef GetAuctionBidForCurrentUserTeam() const;
    float GetPlayerBaseSoftCoin() const;

    void AddUserLocalBid(const BidRef& bid);
    void AddTutorialFakeBid(const BidRef& bid);

    // LIVE before the end; after it WON when the user's club holds the highest bid (reported to
    // analytics at every such evaluation), else LOST.
    void UpdateState();

    // What the bid list tells its auction. An auction the user has left the focused auctions
    // for goes back to the end of the room.
    void OnBidUpdated(const BidRef& updatedBid);
    void OnCurrentUserAcceptedBidLowerThanLocalBid();
    void ForceRefreshBiddersList();

    static void Read(platform::json::Reader& in, SinglePlayerAuctionModel& model);
    static void ReadShared(platform::json::Reader& in, std::shared_ptr<SinglePlayerAuctionModel>& model);
    static const platform::json::EnumNames<State>& StateNames();

private:
    void UpdateFocusedAuctionsIfNecessary();

    // Never absent.
    std::shared_ptr<SinglePlayerAuctionBidList> singlePlayerAuctionBidList;
};
