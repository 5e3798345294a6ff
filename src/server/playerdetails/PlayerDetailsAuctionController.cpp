/*
 * Ties one auction model to its view and redraws only what a change touches. Configure stores the
 * model and paints it; while the component is enabled, three event handlers then repaint the
 * outcome, the next price or the bidders. PlaceBet sends the bid with this object as the callback,
 * and OnSuccess and OnError later read the isFirstBid flag that it set. The bids already handed to
 * the list are remembered per team in currentProcessedAuctionBids, so the handlers can pass the
 * model's whole sorted list each time and only the changed bids are spawned.
 */
#include "server/playerdetails/PlayerDetailsAuctionController.h"

#include "core/events/IGenericEventSystem.h"
#include "core/events/MarketEvents.h"
#include "core/locator/Core.h"
#include "core/text/LocalizedText.h"
#include "core/text/TextLocalizator.h"
#include "core/time/DateUtils.h"
#include "market/auctions/AuctionBidModel.h"
#include "market/auctions/SinglePlayerAuctionModel.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "server/market/MarketInteractor.h"
#include "server/playerdetails/PlayerDetailsBiddersList.h"
#include "server/playerdetails/PlayerDetailsTemplates.h"
#include "squad/models/PlayerModel.h"
#include "ui/countdowns/CounterDown.h"
#include "ui/toast/ToastController.h"
#include "ui/tutorial/TutorialManager.h"

#include <algorithm>

using platform::engine::Ref;
using Templates = PlayerDetailsTemplates;
namespace ui = platform::gui::ui;
using State = SinglePlayerAuctionModel::State;

namespace {

// The auction view's parts are named from the offers tab; the view itself is "Auction".
std::string Below(const char* path)
{
    // Makes a path relative to the auction view: "Auction/Name" becomes "Name", and a path without
    // that prefix comes back whole. Searching backwards from position 0 can match only at the very
    // start, so this is a plain prefix test.
    const std::string full(path);
    const std::string prefix = std::string(Templates::AUCTION) + "/";
    return full.rfind(prefix, 0) == 0 ? full.substr(prefix.size()) : full;
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// MarketInteractor, and a unique_ptr needs the complete type to destroy it.
PlayerDetailsAuctionController::PlayerDetailsAuctionController() = default;
PlayerDetailsAuctionController::~PlayerDetailsAuctionController() = default;

void PlayerDetailsAuctionController::Awake()
{
    marketInteractor = std::make_unique<MarketInteractor>();
    FindParts();
}

void PlayerDetailsAuctionController::FindParts()
{
    // Both Awake and Configure come here, whichever runs first. The flag lets the lookup run once;
    // a second pass would add another click listener, and one click would then place two bids.
    if (partsFound) return;
    partsFound = true;
    const auto& root = GetGameObject();
    if (!remainingAuctionTimeCountdown) {
        remainingAuctionTimeCountdown = ui::Part<CounterDown>(root, Below(Templates::AUCTION_COUNTDOWN));
    }
    if (!auctionStateText) auctionStateText = ui::Part<platform::gui::Label>(root, Below(Templates::AUCTION_STATE));
    if (!playerAuctionBiddersComponent) {
        playerAuctionBiddersComponent = ui::Part<PlayerDetailsBiddersList>(root, Below(Templates::BIDDERS));
    }
    if (!nextOfferText) nextOfferText = ui::Part<TextLocalizator>(root, Below(Templates::NEXT_OFFER_PRICE));
    if (auto bid = ui::Part<platform::gui::Button>(root, Below(Templates::BID_BUTTON))) {
        bid->onClick.AddListener(this, [this] { PlaceBet(); });
    }
}

void PlayerDetailsAuctionController::OnEnable()
{
    if (marketInteractor) marketInteractor->StartInteracting();
    if (!Core::events) return;
    // Starts from an empty set, so enabling again never leaves two subscriptions for the same
    // event.
    events = {};
    events.Add(
        Core::events->Subscribe(EventSystems::Callback<&PlayerDetailsAuctionController::OnAuctionPlayerUpdated>(this)));
    events.Add(Core::events->Subscribe(
        EventSystems::Callback<&PlayerDetailsAuctionController::OnAuctionPlayerBidUpdated>(this)));
    events.Add(Core::events->Subscribe(
        EventSystems::Callback<&PlayerDetailsAuctionController::OnCurrentUserLastBidNotAccepted>(this)));
}

void PlayerDetailsAuctionController::OnDisable()
{
    if (marketInteractor) marketInteractor->StopInteracting();
    events = {};
}

void PlayerDetailsAuctionController::Configure(const std::shared_ptr<SinglePlayerAuctionModel>& newAuction)
{
    FindParts();
    auction = newAuction;
    // A null auction is stored too: the view keeps its last look, while bids and bid events are
    // ignored from then on.
    if (!auction) return;
    SetInitialValues();
    // SetInitialValues may just have started the countdown, so an ended auction needs UpdateState
    // after it to put the outcome in its place.
    if (auction->IsFinished()) {
        UpdateState(false);
    } else {
        auction->StartListeningRealtimeChanges();
    }
}

bool PlayerDetailsAuctionController::UserTakesPart() const
{
    return auction && auction->IsCurrentUserOnThisAuction();
}

std::string PlayerDetailsAuctionController::PlayerId() const
{
    return auction && auction->Player ? auction->Player->Id : std::string();
}

void PlayerDetailsAuctionController::SetInitialValues()
{
    if (!auction) return;
    // Without an end date the countdown and price stay as they are, but the bidders are still
    // filled in.
    if (auction->EndDate) SetTexts();
    SetInitialBidders(auction->GetAuctionBidsSorted());
}

void PlayerDetailsAuctionController::SetTexts()
{
    if (auctionStateText) auctionStateText->GetGameObject().SetActive(false);
    if (remainingAuctionTimeCountdown) {
        remainingAuctionTimeCountdown->GetGameObject().SetActive(true);
        // A bid update calls this without checking the end date, hence the fallbacks: the server's
        // present time, then a default date.
        const DateTime end = auction->EndDate ? *auction->EndDate
            : Core::dateUtils                 ? Core::dateUtils->GetServerNowTime()
                                              : DateTime{};
        // When the time runs out, a user who has not bid gets force = true and sees FINISHED at
        // once, whatever the model's state. A bidder gets force = false, so the model's state
        // decides between waiting, won and lost.
        remainingAuctionTimeCountdown->ConfigureAndStart(
            end, platform::engine::BindToOwner(this, [this] { UpdateState(!UserTakesPart()); }));
    }
    if (nextOfferText) {
        nextOfferText->SetPrice(auction->GetNextBidHardCoin(), auction->GetNextBidSoftCoinToBeDisplayed(), -1, -1, -1);
    }
}

void PlayerDetailsAuctionController::SetInitialBidders(const std::vector<std::shared_ptr<AuctionBidModel>>& bids)
{
    if (!playerAuctionBiddersComponent) return;
    playerAuctionBiddersComponent->ConfigureInitialBidders(bids);
    // The map must mirror what the list was just given; an old entry left here would make
    // AddNewBidders skip a bid that is no longer drawn.
    currentProcessedAuctionBids.clear();
    for (const auto& bid : bids) {
        if (bid) currentProcessedAuctionBids[bid->TeamId] = bid;
    }
}

void PlayerDetailsAuctionController::AddNewBidders(std::vector<std::shared_ptr<AuctionBidModel>> bids)
{
    if (!playerAuctionBiddersComponent) return;
    // Drops null bids and those equal to the last one handled for their team. With A at 5 and B at
    // 3 known, an incoming A at 5 and B at 6 leaves only B to be spawned.
    std::erase_if(bids, [this](const std::shared_ptr<AuctionBidModel>& bid) {
        if (!bid) return true;
        const auto it = currentProcessedAuctionBids.find(bid->TeamId);
        return it != currentProcessedAuctionBids.end() && bid->Equals(it->second.get());
    });
    for (const auto& bid : bids) {
        currentProcessedAuctionBids[bid->TeamId] = bid;
        playerAuctionBiddersComponent->SpawnNewBidder(bid);
    }
}

void PlayerDetailsAuctionController::ShowNextOffer(bool shown)
{
    if (!nextOfferText) return;
    // Toggles the parent and not the text, so the bid button disappears together with the price.
    if (auto group = nextOfferText->GetGameObject().Parent()) group->SetActive(shown);
}

void PlayerDetailsAuctionController::ShowAuctionState(const char* key, const char* english)
{
    if (auctionStateText) {
        auctionStateText->SetText(LocalizedText::Get(key, english));
        auctionStateText->GetGameObject().SetActive(true);
    }
    if (remainingAuctionTimeCountdown) remainingAuctionTimeCountdown->GetGameObject().SetActive(false);
}

void PlayerDetailsAuctionController::UpdateState(bool force)
{
    if (!auction) return;
    // With force the model's state is not looked at, and the code goes straight to FINISHED.
    if (!force) {
        switch (auction->AuctionState) {
        case State::LIVE:
            // The countdown is left alone here; SetTexts is what brings it back after an outcome
            // was shown.
            ShowNextOffer(true);
            return;
        case State::WAITING:
            ShowNextOffer(false);
            ShowAuctionState("auction_state_wait", "WAIT...");
            return;
        case State::WON:
            ShowNextOffer(false);
            ShowAuctionState("auction_state_won", "WON");
            return;
        // Leaves the switch for the shared ending below, where a user who never bid reads FINISHED
        // instead of LOST.
        case State::LOST:
            break;
        }
    }
    ShowNextOffer(false);
    if (force || !UserTakesPart()) {
        ShowAuctionState("auction_state_finished", "FINISHED");
    } else {
        ShowAuctionState("auction_state_lost", "LOST");
    }
}

void PlayerDetailsAuctionController::PlaceBet()
{
    if (!auction || !marketInteractor) return;
    // Must be read before the bid goes out: once the user's own bid is in the auction,
    // UserTakesPart is true and a first bid could not be told from a raise.
    isFirstBid = !UserTakesPart();
    marketInteractor->PlaceBid(auction, Ref<PlayerDetailsAuctionController>(this));
    if (!TutorialManager::IsTutorialFinished() && Core::tutorialManager) Core::tutorialManager->ShowNextTutorialStep();
}

void PlayerDetailsAuctionController::OnSuccess()
{
    // Only a first bid adds an auction to those the user takes part in; a raise leaves that set as
    // it was.
    if (isFirstBid && Core::events) Core::events->Trigger(EventSystems::SingleAuctionPlayer::RefreshAuctionRoomList{});
}

void PlayerDetailsAuctionController::OnError(std::optional<ApiError> error)
{
    if (!error || !auction) return;
    // Takes back the bid that was entered locally ahead of the server's answer.
    auction->RemoveLocalBidAfterServerError();
    // A failed first bid means the user is not in this auction after all, so its entry goes. After
    // a failed raise the entry stays, because the earlier bid still counts.
    if (isFirstBid && Core::GameData && Core::GameData->CurrentFocusedAuctions) {
        Core::GameData->CurrentFocusedAuctions->erase(PlayerId());
    }
    if (Core::toastController) Core::toastController->ShowNotLocalizedToast(error->ErrorString);
}

void PlayerDetailsAuctionController::OnAuctionPlayerUpdated(
    const EventSystems::SingleAuctionPlayer::AuctionPlayerUpdated& updated)
{
    const auto& other = updated.SinglePlayerAuction;
    // With no auction held PlayerId is empty, so an update for a player with an id is ignored.
    if (!other || !other->Player || other->Player->Id != PlayerId()) return;
    auction = other;
    UpdateState(false);
    // For a live auction UpdateState only shows the next offer; this call hides the outcome text,
    // restarts the countdown and refills the bidders.
    if (auction->AuctionState == State::LIVE) SetInitialValues();
}

void PlayerDetailsAuctionController::OnAuctionPlayerBidUpdated(
    const EventSystems::SingleAuctionPlayer::AuctionPlayerBidUpdated& updated)
{
    if (!auction || updated.PlayerId.empty() || updated.PlayerId != PlayerId()) return;
    SetTexts();
    AddNewBidders(auction->GetAuctionBidsSorted());
}

void PlayerDetailsAuctionController::OnCurrentUserLastBidNotAccepted(
    const EventSystems::SingleAuctionPlayer::CurrentUserLastBidNotAccepted&)
{
    // Rebuilds the list instead of adding to it, since AddNewBidders has no way to remove a
    // refused bid that is already drawn.
    if (auction) SetInitialBidders(auction->GetAuctionBidsSorted());
}
