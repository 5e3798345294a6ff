#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "core/time/DateTime.h"
#include "market/auctions/SinglePlayerAuctionBidList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AuctionBidModel;
class IAuctionCloser;
class PlayerModel;

namespace platform::tween {
class Sequence;
}

namespace platform::json {
class Reader;
template <typename E>
class EnumNames;
} // namespace platform::json

// One live auction of one player, in the room's list or in GameData's focused auctions. The
// highest bid is the bid list's: the first accepted bid, else the user's local bid. Once shown it
// follows its end date and bids in the realtime database, and one second after its end it asks
// the server to close it. Made on any thread; used on the main thread only.
class SinglePlayerAuctionModel : public std::enable_shared_from_this<SinglePlayerAuctionModel>,
                                 public SinglePlayerAuctionBidList::SinglePlayerAuctionBidListListener,
                                 public IInteractorCallback {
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
    ~SinglePlayerAuctionModel() override;
    SinglePlayerAuctionModel(const SinglePlayerAuctionModel&) = delete;
    SinglePlayerAuctionModel& operator=(const SinglePlayerAuctionModel&) = delete;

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
    float GetPlayerBaseSoftCoin() const override;
    bool IsListeningRealtimeChanges() const { return listeningRealtimeChangeEvents; }
    bool IsTimerPlaying() const;

    void AddUserLocalBid(const BidRef& bid);
    void AddTutorialFakeBid(const BidRef& bid);
    // The bid request failed: reconcile now rather than three seconds after the bid.
    void RemoveLocalBidAfterServerError();

    void StartListeningRealtimeChanges();
    void StopListeningRealtimeChanges();
    void RestartTimer();
    void StopTimer();

    // The close answer.
    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

    // LIVE before the end; after it WON when the user's club holds the highest bid (reported to
    // analytics at every such evaluation), else LOST.
    void UpdateState();

    // What the bid list tells its auction. An auction the user has left the focused auctions
    // for goes back to the end of the room.
    void OnBidUpdated(const BidRef& updatedBid) override;
    void OnCurrentUserAcceptedBidLowerThanLocalBid() override;
    void ForceRefreshBiddersList() override;

    static void Read(platform::json::Reader& in, SinglePlayerAuctionModel& model);
    static void ReadShared(platform::json::Reader& in, std::shared_ptr<SinglePlayerAuctionModel>& model);
    static const platform::json::EnumNames<State>& StateNames();

    void OnAuctionEndDateChanged(const SinglePlayerAuctionBidList::Snapshot& args);
    void OnApplicationResumed();

private:
    void UpdateFocusedAuctionsIfNecessary();
    void Resolve();
    IAuctionCloser& Interactor();

    // Never absent.
    std::shared_ptr<SinglePlayerAuctionBidList> singlePlayerAuctionBidList;
    // Made on first use: auctions are read on workers, the sender belongs to the main thread.
    std::unique_ptr<IAuctionCloser> marketInteractor;
    std::shared_ptr<platform::tween::Sequence> tweenTimer;
    std::uint64_t endDateListener = 0;
    bool listeningRealtimeChangeEvents = false;
    // Heard from the first listening on: only then can an end timer play.
    EventSystems::Subscription resumed;
    bool hearsResume = false;
};
