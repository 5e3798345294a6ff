#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace EventSystems::SingleAuctionPlayer {
struct AuctionPlayerUpdated;
struct AuctionPlayerBidUpdated;
struct CurrentUserLastBidNotAccepted;
} // namespace EventSystems::SingleAuctionPlayer
namespace platform::gui {
class Label;
}

class AuctionBidModel;
class CounterDown;
class MarketInteractor;
class PlayerDetailsBiddersList;
class SinglePlayerAuctionModel;
class TextLocalizator;

// The offers tab's view of one auction: the time left or the outcome, the next bid's price with
// the bid button, and the three highest bidders as they come in. It hears the auction and its
// bid answers only while it is shown.
class PlayerDetailsAuctionController : public platform::engine::Component, public IInteractorCallback {
public:
    PlayerDetailsAuctionController();
    ~PlayerDetailsAuctionController() override;

    platform::engine::Ref<CounterDown> remainingAuctionTimeCountdown;
    platform::engine::Ref<platform::gui::Label> auctionStateText;
    platform::engine::Ref<PlayerDetailsBiddersList> playerAuctionBiddersComponent;
    // Its object's parent is the next-offer group with the bid button.
    platform::engine::Ref<TextLocalizator> nextOfferText;
    std::shared_ptr<SinglePlayerAuctionModel> auction;

    // Shows `newAuction`, and follows it live unless it has ended.
    void Configure(const std::shared_ptr<SinglePlayerAuctionModel>& newAuction);
    void SetInitialValues();
    void UpdateState(bool force);
    void PlaceBet();

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindParts();
    void SetTexts();
    void SetInitialBidders(const std::vector<std::shared_ptr<AuctionBidModel>>& bids);
    void AddNewBidders(std::vector<std::shared_ptr<AuctionBidModel>> bids);
    void ShowAuctionState(const char* key, const char* english);
    void ShowNextOffer(bool shown);
    bool UserTakesPart() const;
    std::string PlayerId() const;
    void OnAuctionPlayerUpdated(const EventSystems::SingleAuctionPlayer::AuctionPlayerUpdated& updated);
    void OnAuctionPlayerBidUpdated(const EventSystems::SingleAuctionPlayer::AuctionPlayerBidUpdated& updated);
    void OnCurrentUserLastBidNotAccepted(const EventSystems::SingleAuctionPlayer::CurrentUserLastBidNotAccepted&);

    std::unique_ptr<MarketInteractor> marketInteractor;
    std::map<std::string, std::shared_ptr<AuctionBidModel>> currentProcessedAuctionBids;
    bool isFirstBid = false;
    bool partsFound = false;
    EventSystems::Subscription events;
};
