/*
 * Keeps a cycle of fetching and counting down going while the market page is shown. FetchData asks
 * for the room after a delay; the room is read from GameData once AuctionDataReceived arrives,
 * while OnSuccess and OnError only switch the error state. ReloadAuctions then fills the table and
 * restarts the countdown, whose end schedules NextAuctionTimeFinished, and that event leads back
 * to FetchData. Leaving the page breaks the cycle in StopHearingRoomEnd.
 */
#include "server/market/AuctionController.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/MarketEvents.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "core/time/DateUtils.h"
#include "core/util/VisibilityExtension.h"
#include "market/auctions/AuctionRoomModel.h"
#include "market/auctions/SinglePlayerAuctionModel.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineWait.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "server/market/AuctionPlayersTableViewController.h"
#include "server/market/AuctionRoomTemplates.h"
#include "server/market/MarketInteractor.h"
#include "server/notifications/NotificationsManager.h"
#include "ui/countdowns/CounterDown.h"
#include "ui/loading/FetchLoadingAndDismiss.h"
#include "ui/navigation/PaginationInterface.h"
#include "ui/tutorial/TutorialManager.h"

#include <chrono>

using EventSystems::Scheduled::NextAuctionTimeFinished;
using platform::gui::ui::Part;
using Parts = AuctionRoomTemplates;

namespace {

// Every schedule of these screens runs out after four hours.
constexpr float EXPIRATION_MINUTES = 240.0f;

// True only when a tutorial manager exists, so callers may use Core::tutorialManager unchecked
// after it.
bool TutorialRuns()
{
    return Core::tutorialManager && !TutorialManager::IsTutorialFinished();
}

} // namespace

AuctionController::AuctionController() = default;
AuctionController::~AuctionController() = default;

void AuctionController::Awake()
{
    auto& self = GetGameObject();
    if (!auctionPlayersTableViewController)
        auctionPlayersTableViewController = Part<AuctionPlayersTableViewController>(self, Parts::TABLE);
    if (!remainingTimeForBidCountdown) remainingTimeForBidCountdown = Part<CounterDown>(self, Parts::CLOCK_TIME);
    if (!roomClockLoadingController) roomClockLoadingController = Part<FetchLoadingAndDismiss>(self, Parts::CLOCK);
    if (!contentObject) contentObject = self.Find(Parts::CONTENT);
    if (!errorContent) errorContent = Part<platform::gui::CanvasGroup>(self, Parts::ERROR_PANEL);
    marketInteractor = std::make_unique<MarketInteractor>();
    marketInteractor->StartInteracting();
    if (!Core::events) return;
    // These three last until OnDestroy. The room-end event has its own subscription, because it
    // comes and goes with the page.
    subscriptions.Add(Core::events->Subscribe(EventSystems::Callback<&AuctionController::OnAuctionDataReceived>(this)));
    subscriptions.Add(
        Core::events->Subscribe(EventSystems::Callback<&AuctionController::OnSwipeNavigationPageChanged>(this)));
    subscriptions.Add(
        Core::events->Subscribe(EventSystems::Callback<&AuctionController::OnRefreshAuctionRoomList>(this)));
}

// Showing the object again retries a failed fetch. On the first enable no error is set, and the
// page event starts the work.
void AuctionController::OnEnable()
{
    if (showingError) FetchData();
}

// The callbacks were made with this object's address, so both subscriptions have to end before it
// goes.
void AuctionController::OnDestroy()
{
    subscribedToNextAuctionEvent = false;
    if (marketInteractor) marketInteractor->StopInteracting();
    subscriptions.Reset();
    nextAuctionTimeFinished.Reset();
}

// Clearing the flag lets the next visit subscribe again, and unscheduling drops a room end that is
// still waiting to be announced.
void AuctionController::StopHearingRoomEnd()
{
    nextAuctionTimeFinished.Reset();
    subscribedToNextAuctionEvent = false;
    if (Core::notifications) Core::notifications->UnscheduleEvent(NextAuctionTimeFinished{});
}

void AuctionController::OnSwipeNavigationPageChanged(const EventSystems::SwipeNavigationPageChanged& e)
{
    if (e.pageNum != PaginationInterface::MARKET_PAGE) {
        StopHearingRoomEnd();
        return;
    }
    // A repeated event for the market page is ignored until the page has been left, so there is
    // one subscription and one start per visit.
    if (subscribedToNextAuctionEvent) return;
    if (TutorialRuns()) Core::tutorialManager->ShowNextTutorialStep();
    if (Core::events) {
        nextAuctionTimeFinished
            = Core::events->Subscribe(EventSystems::Callback<&AuctionController::OnNextAuctionTimeFinished>(this));
    }
    subscribedToNextAuctionEvent = true;
    // A room that is already loaded only needs its countdown restarted. During the tutorial the
    // room is fetched regardless, because the arriving data is what makes the tutorial's continue
    // button visible.
    if (Core::GameData && Core::GameData->CurrentAuctionRoom && !TutorialRuns()) {
        ConfigureCountdown();
    } else {
        // Makes FetchData empty the table, so rows from before do not stand there during the
        // fetch.
        firstFetchDone = false;
        FetchData();
    }
}

void AuctionController::OnNextAuctionTimeFinished(const NextAuctionTimeFinished&)
{
    FetchData();
}

// Puts the screen into its loading state at once and leaves the request to a routine. The loading
// sign on the clock goes away in ConfigureCountdown, when the room arrives.
void AuctionController::FetchData()
{
    if (contentObject) contentObject->SetActive(true);
    if (errorContent) VisibilityExtension::SetVisibleWithFade(*this, *errorContent, false, ERROR_FADE_TIME);
    if (roomClockLoadingController) roomClockLoadingController->ShowLoading();
    // The first fetch and a retry after an error start from an empty list. When one room follows
    // another, firstFetchDone is true and the old rows stay until the new ones arrive.
    if ((!firstFetchDone || showingError) && auctionPlayersTableViewController) {
        auctionPlayersTableViewController->FillTableView(AuctionPlayersTableViewController::Auctions{});
    }
    if (Core::GameData && Core::GameData->CurrentAuctionRoom && auctionPlayersTableViewController) {
        auctionPlayersTableViewController->RefreshTable();
    }
    StartRoutine(FetchAfterDelay());
}

// Waits for the configured delay, or one second without a configuration, before it asks for the
// room.
platform::engine::Routine AuctionController::FetchAfterDelay()
{
    const float delay = Core::configuration ? Core::configuration->GetAuctionRoomsRefreshDelayTime() : 1.0f;
    co_await platform::engine::WaitForSeconds(delay);
    if (marketInteractor) marketInteractor->FetchAuction(MarketInteractor::Caller(this, platform::engine::Owner(this)));
}

// Only ends the error state; the list is filled by OnAuctionDataReceived.
void AuctionController::OnSuccess()
{
    showingError = false;
}

// The two flags prepare the retry: showingError makes OnEnable fetch again, and both make that
// fetch clear the table.
void AuctionController::OnError(std::optional<ApiError>)
{
    firstFetchDone = false;
    showingError = true;
    if (errorContent) VisibilityExtension::SetVisibleWithFade(*this, *errorContent, true, ERROR_FADE_TIME);
    if (contentObject) contentObject->SetActive(false);
}

// Reloads at once and does not wait for LateUpdate, then lets a running tutorial go on.
void AuctionController::OnAuctionDataReceived(const EventSystems::Market::AuctionDataReceived&)
{
    firstFetchDone = true;
    ReloadAuctions();
    if (TutorialRuns()) Core::tutorialManager->ForceContinueButtonVisibility(true);
}

void AuctionController::OnRefreshAuctionRoomList(const EventSystems::SingleAuctionPlayer::RefreshAuctionRoomList&)
{
    roomListChanged = true;
}

void AuctionController::LateUpdate()
{
    if (roomListChanged) ReloadAuctions();
}

void AuctionController::ReloadAuctions()
{
    // Cleared before the work, so a refresh event raised during the reload is kept for the next
    // LateUpdate.
    roomListChanged = false;
    ConfigureCountdown();
    AuctionPlayersTableViewController::Auctions list;
    if (Core::GameData) {
        // The focused auctions go in front of the room's own. A missing source adds nothing, and
        // with neither the table is filled with an empty list.
        if (const auto& focused = Core::GameData->CurrentFocusedAuctions) {
            for (const auto& [id, auction] : *focused) list.push_back(auction);
        }
        if (const auto& room = Core::GameData->CurrentAuctionRoom) {
            list.insert(list.end(), room->Auctions.begin(), room->Auctions.end());
        }
    }
    if (contentObject) contentObject->SetActive(true);
    if (auctionPlayersTableViewController) auctionPlayersTableViewController->FillTableView(list);
}

void AuctionController::ConfigureCountdown()
{
    const auto& room = Core::GameData ? Core::GameData->CurrentAuctionRoom : nullptr;
    // Counted on the server's clock, as the countdown counts: the device's own clock may stand
    // hours apart from it.
    const DateTime now = Core::dateUtils ? Core::dateUtils->GetServerNowTime() : DateTime{};
    // Without a room the countdown runs for one second: at 12:00:00 it ends at 12:00:01, and the
    // event it schedules then leads to another fetch.
    const DateTime end = room ? room->EndDate : now + std::chrono::seconds(1);
    if (remainingTimeForBidCountdown) {
        // The end is captured by value because this runs long after the method has returned. Going
        // through a scheduled event, not a direct fetch, lets StopHearingRoomEnd cancel it when
        // the page is left.
        remainingTimeForBidCountdown->ConfigureAndStart(end, platform::engine::BindToOwner(*this, [end] {
            if (Core::notifications) {
                Core::notifications->ScheduleEvent<NextAuctionTimeFinished>(end, EXPIRATION_MINUTES);
            }
        }));
    }
    if (roomClockLoadingController) roomClockLoadingController->HideLoadingWithAnimation();
}
