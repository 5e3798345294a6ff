#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <memory>

namespace EventSystems {
struct SwipeNavigationPageChanged;
}
namespace EventSystems::Market {
struct AuctionDataReceived;
}
namespace EventSystems::SingleAuctionPlayer {
struct RefreshAuctionRoomList;
}
namespace EventSystems::Scheduled {
struct NextAuctionTimeFinished;
}
namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class CanvasGroup;
}

class AuctionPlayersTableViewController;
class CounterDown;
class FetchLoadingAndDismiss;
class MarketInteractor;

// The auction room on the market page: fetches the room when the page is shown, counts down to
// the room's end and fetches the next room then, redraws the list when auctions change (at most
// once a frame), and shows an error panel in place of the list when the room cannot be fetched.
class AuctionController : public platform::engine::Component, public IInteractorCallback {
public:
    static constexpr float ERROR_FADE_TIME = 0.2f;

    AuctionController();
    ~AuctionController() override;

    platform::engine::Ref<AuctionPlayersTableViewController> auctionPlayersTableViewController;
    platform::engine::Ref<CounterDown> remainingTimeForBidCountdown;
    platform::engine::Ref<FetchLoadingAndDismiss> roomClockLoadingController;
    platform::engine::Ref<platform::engine::GameObject> contentObject;
    platform::engine::Ref<platform::gui::CanvasGroup> errorContent;

    void FetchData();
    void ReloadAuctions();
    void ConfigureCountdown();
    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

    bool IsShowingError() const { return showingError; }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnAuctionDataReceived(const EventSystems::Market::AuctionDataReceived&);
    void OnSwipeNavigationPageChanged(const EventSystems::SwipeNavigationPageChanged& e);
    void OnRefreshAuctionRoomList(const EventSystems::SingleAuctionPlayer::RefreshAuctionRoomList&);
    void OnNextAuctionTimeFinished(const EventSystems::Scheduled::NextAuctionTimeFinished&);
    void StopHearingRoomEnd();
    platform::engine::Routine FetchAfterDelay();

    std::unique_ptr<MarketInteractor> marketInteractor;
    bool firstFetchDone = false;
    bool subscribedToNextAuctionEvent = false;
    bool showingError = false;
    // Every bid asks for the list again; it is made once a frame, after the frame's bids.
    bool roomListChanged = false;
    EventSystems::Subscription subscriptions;
    EventSystems::Subscription nextAuctionTimeFinished;
};
