/*
 * Draws one auction as a table row and keeps it current between the list's own redraws. UpdateUI
 * takes the auction from the row data and writes the texts, sprites and state panel. A bid event
 * for the row's player starts a price animation first and then redraws, with a flag that keeps
 * this one redraw from writing over the moving prices. Bids go out through the row's own
 * MarketInteractor, which answers to OnSuccess or OnError. In the tutorial the first row also
 * places the focus frame, after the list has laid the row out.
 */
#include "server/market/PlayerAuctionTableRowView.h"

#include "core/api/ApiError.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/MarketEvents.h"
#include "core/events/TutorialEvents.h"
#include "core/locator/Core.h"
#include "core/locator/IPlayerDetailsOpener.h"
#include "core/text/TextLocalizator.h"
#include "market/auctions/AuctionBidModel.h"
#include "market/auctions/AuctionRoomModel.h"
#include "market/auctions/SinglePlayerAuctionModel.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "server/formations/FormationComponent.h"
#include "server/gamedata/GameData.h"
#include "server/market/AuctionPlayerNameCroppedText.h"
#include "server/market/AuctionRoomTemplates.h"
#include "server/market/MarketInteractor.h"
#include "server/market/SinglePlayerAuctionTableRowData.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "ui/countdowns/CounterDown.h"
#include "ui/pictures/ImageByNumberSelector.h"
#include "ui/toast/ToastController.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialStep.h"

#include <bit>

using platform::gui::ui::Part;
using Parts = AuctionRoomTemplates;

namespace {

// A missing manager counts as no tutorial, so code behind a true result may use
// Core::tutorialManager without a check of its own.
bool TutorialRuns()
{
    return Core::tutorialManager && !TutorialManager::IsTutorialFinished();
}

} // namespace

// Defined here, where MarketInteractor is a complete type: the header only declares it, and a
// unique_ptr cannot delete an incomplete type.
PlayerAuctionTableRowView::PlayerAuctionTableRowView() = default;
PlayerAuctionTableRowView::~PlayerAuctionTableRowView() = default;

// Fills just the references that are still empty, so those set beforehand are kept. The bid button
// is a part of the row, while the player button and the background sit on the row object itself.
void PlayerAuctionTableRowView::FindParts()
{
    auto& self = GetGameObject();
    if (!rowButton) rowButton = Part<platform::gui::Button>(self, Parts::ROW_BID_BUTTON);
    if (!rowButtonImage) rowButtonImage = Part<platform::gui::Image>(self, Parts::ROW_BID_BUTTON);
    if (!playerButton) playerButton = self.GetComponent<platform::gui::Button>();
    if (!backgroundImage) backgroundImage = self.GetComponent<platform::gui::Image>();
    if (!auctionContainer) auctionContainer = self.Find(Parts::ROW_AUCTION_STATE);
    if (!waitingContainer) waitingContainer = self.Find(Parts::ROW_WAITING_STATE);
    if (!winContainer) winContainer = self.Find(Parts::ROW_WIN_STATE);
    if (!loseContainer) loseContainer = self.Find(Parts::ROW_LOSE_STATE);
    if (!loadingContainer) loadingContainer = self.Find(Parts::ROW_LOADING_STATE);
    if (!nameText) nameText = Part<AuctionPlayerNameCroppedText>(self, Parts::ROW_NAME);
    // Names come from other clubs: never markup, one cut line.
    if (nameText) {
        nameText->richText = false;
        nameText->wrap = false;
    }
    if (!ageText) ageText = Part<platform::gui::Label>(self, Parts::ROW_AGE);
    if (!valueText) valueText = Part<platform::gui::Label>(self, Parts::ROW_VALUE);
    if (!valueTextLocalizator) valueTextLocalizator = Part<TextLocalizator>(self, Parts::ROW_VALUE);
    if (!nextBidText) nextBidText = Part<TextLocalizator>(self, Parts::ROW_NEXT_BID);
    if (!auctionRemainingTime) auctionRemainingTime = Part<CounterDown>(self, Parts::ROW_TIME_LEFT);
    if (!qualityImg) qualityImg = Part<ImageByNumberSelector>(self, Parts::ROW_QUALITY);
    if (!formationComponent) formationComponent = Part<FormationComponent>(self, Parts::ROW_POSITIONS);
}

void PlayerAuctionTableRowView::Awake()
{
    FindParts();
    marketInteractor = std::make_unique<MarketInteractor>();
    marketInteractor->StartInteracting();
    if (rowButton) rowButton->onClick.AddListener(*this, [this] { PlaceBid(); });
    if (playerButton) playerButton->onClick.AddListener(*this, [this] { ShowPlayerPopup(); });
    if (Core::events) {
        bidUpdated = Core::events->Subscribe(EventSystems::Callback<&PlayerAuctionTableRowView::OnBidUpdated>(this));
        auctionUpdated
            = Core::events->Subscribe(EventSystems::Callback<&PlayerAuctionTableRowView::OnAuctionUpdated>(this));
    }
}

// The price tweens write into fields of this view through raw pointers, so they must end before it
// goes.
void PlayerAuctionTableRowView::OnDestroy()
{
    if (marketInteractor) marketInteractor->StopInteracting();
    KillPricesTween();
    bidUpdated.Reset();
    auctionUpdated.Reset();
    tutorialFocus.Reset();
}

// Row data of another type, or none, leaves the view without an auction, and the method returns
// before it writes anything. The views are recycled, so each part that depends on the auction has
// to be set again here, also when it goes back to its default.
void PlayerAuctionTableRowView::UpdateUI(int cellIndex)
{
    const auto* row = dynamic_cast<const SinglePlayerAuctionTableRowData*>(rowData.get());
    auto shown = row ? row->Auction : nullptr;
    // A recycled view drawing another auction: the old auction's animation is no longer its own.
    if (shown != auctionModel) {
        KillPricesTween();
        animatePriceChange = false;
    }
    auctionModel = std::move(shown);
    if (!auctionModel || !auctionModel->Player) return;
    const SinglePlayerAuctionModel& auction = *auctionModel;
    const PlayerModel& player = *auction.Player;
    const bool own = auction.IsCurrentUserOnThisAuction();

    // The conditional gives a temporary, which the const reference keeps alive to the end of the
    // method.
    const auto& room = Core::GameData ? Core::GameData->CurrentAuctionRoom : nullptr;
    // Once the room is finished, the button stays usable just for auctions the user takes part in.
    // Without a room it is usable too.
    if (rowButton) rowButton->SetInteractable(own || !room || !room->IsFinished());

    // The tutorial points at the first row, so a view drawn at another index gives up its
    // subscription and a focus still waiting.
    if (cellIndex != 0) {
        tutorialFocus.Reset();
        hearsTutorialFocus = false;
        focusOncePlaced = false;
    } else if (TutorialRuns()) {
        // The step may already be running when the row is drawn, and its event is then past: the
        // focus is left to LateUpdate. Otherwise the row waits for the event, and the flag keeps
        // repeated redraws from subscribing again.
        if (Core::tutorialManager->GetCurrentTutorialStep().id == TutorialStep::Id::FOCUS_AUCTION_PLAYER) {
            focusOncePlaced = true;
        } else if (!hearsTutorialFocus && Core::events) {
            tutorialFocus
                = Core::events->Subscribe(EventSystems::Callback<&PlayerAuctionTableRowView::OnTutorialFocus>(this));
            hearsTutorialFocus = true;
        }
    }

    if (ageText) ageText->SetText(std::to_string(player.Age));
    // While a bid is being animated the tweens own the displayed amounts. In any other redraw the
    // animation is ended first, or its next step would write over the amounts set here.
    if (!animatePriceChange) {
        KillPricesTween();
        if (own) {
            currentBidHardCoinDisplayed = auction.GetCurrentWinningBidHardCoin();
            // The bid's soft coins come on top of the player's base price: a base of 1000 and a
            // winning bid of 200 show 1200.
            currentBidSoftCoinDisplayed = auction.GetPlayerBaseSoftCoin() + auction.GetCurrentWinningBidSoftCoin();
            WritePrice(
                valueTextLocalizator.Get(), valueWritten, currentBidHardCoinDisplayed, currentBidSoftCoinDisplayed);
        } else {
            // The user takes no part in this auction, so the player's plain soft coin price is
            // shown, with -1 in the place of the hard coins.
            WritePrice(valueTextLocalizator.Get(), valueWritten, -1, player.SoftCoinPrice);
        }
    }
    if (nameText) nameText->SetText(player.Name);
    if (qualityImg) qualityImg->SetLevel(float(player.Quality));
    if (formationComponent) formationComponent->UpdatePlayerPositions(player.Positions);
    if (!animatePriceChange) {
        nextBidHardCoinDisplayed = auction.GetNextBidHardCoin();
        nextBidSoftCoinDisplayed = auction.GetNextBidSoftCoinToBeDisplayed();
        WritePrice(nextBidText.Get(), nextWritten, nextBidHardCoinDisplayed, nextBidSoftCoinDisplayed);
    }
    UpdateSprites(own);
    if (auctionRemainingTime && auction.EndDate) auctionRemainingTime->ConfigureAndStart(*auction.EndDate, {});
    UpdateStatePanels(own);
    // The flag holds for a single redraw; the next plain one writes the final prices straight
    // away.
    animatePriceChange = false;
}

void PlayerAuctionTableRowView::UpdateSprites(bool own)
{
    const SinglePlayerAuctionModel& auction = *auctionModel;
    std::string background = defaultBackgroundSprite;
    std::string button = defaultRowSprite;
    platform::render::Color valueColor = valueTextDefaultColor;
    if (own) {
        const std::string teamId = Core::GameData && Core::GameData->Team ? Core::GameData->Team->Id : "";
        const bool leads = auction.IsTeamWiningTheAuction(teamId);
        // An auction that is over but still WAITING keeps the live sprites and the focused colour.
        // The win and lose sprites come with another state.
        if (auction.IsFinished() && auction.AuctionState != SinglePlayerAuctionModel::State::WAITING) {
            background = leads ? finishedWinBackgroundSprite : finishedLoseBackgroundSprite;
            button = leads ? finishedWiningBidSprite : finishedLosingBidSprite;
        } else {
            valueColor = valueTextFocusedColor;
            button = leads ? liveWiningBidSprite : liveLosingBidSprite;
        }
    }
    if (valueText) valueText->color = valueColor;
    if (backgroundImage) backgroundImage->sprite = background;
    if (rowButtonImage) rowButtonImage->sprite = button;
}

void PlayerAuctionTableRowView::UpdateStatePanels(bool own)
{
    // Hides all five first, as a recycled view may still show the panel of its former auction. At
    // most one is turned on below, and none for an auction the user has no part in.
    for (auto* panel : {&auctionContainer, &waitingContainer, &winContainer, &loseContainer, &loadingContainer}) {
        if (*panel) (*panel)->SetActive(false);
    }
    if (!own) return;
    const SinglePlayerAuctionModel& auction = *auctionModel;
    platform::engine::Ref<platform::engine::GameObject>* shown = nullptr;
    switch (auction.AuctionState) {
    case SinglePlayerAuctionModel::State::LIVE:
        // A live auction whose list of bids is still empty shows as loading.
        shown = auction.IsAuctionBidsListEmpty() ? &loadingContainer : &auctionContainer;
        break;
    case SinglePlayerAuctionModel::State::WAITING:
        shown = &waitingContainer;
        break;
    case SinglePlayerAuctionModel::State::WON:
        shown = &winContainer;
        break;
    case SinglePlayerAuctionModel::State::LOST:
        shown = &loseContainer;
        break;
    }
    if (shown && *shown) (*shown)->SetActive(true);
}

void PlayerAuctionTableRowView::OnBidUpdated(const EventSystems::SingleAuctionPlayer::AuctionPlayerBidUpdated& e)
{
    // An event without a player id is dropped before the comparison, so it cannot match a player
    // whose id is empty too.
    if (!auctionModel || !auctionModel->Player || e.PlayerId.empty() || e.PlayerId != auctionModel->Player->Id) return;
    if (auctionContainer && !auctionContainer->ActiveSelf()) {
        auctionContainer->SetActive(true);
        if (loadingContainer) loadingContainer->SetActive(false);
    }
    // The flag and the tweens come before the redraw: UpdateUI would otherwise write the new
    // prices at once and leave nothing to animate.
    animatePriceChange = true;
    PlayPricesTween();
    UpdateUI(0);
}

void PlayerAuctionTableRowView::OnAuctionUpdated(const EventSystems::SingleAuctionPlayer::AuctionPlayerUpdated& e)
{
    // Every bid of the room raises this: a row redraws for its own auction only (or for one that
    // names none), else the room costs every row's redraw per bid.
    if (!auctionModel) return;
    if (e.SinglePlayerAuction && e.SinglePlayerAuction != auctionModel) return;
    UpdateUI(0);
}

void PlayerAuctionTableRowView::LateUpdate()
{
    if (!focusOncePlaced) return;
    // Cleared before the tutorial is asked again, so each request gets one try, even if the
    // tutorial ended since the row was drawn.
    focusOncePlaced = false;
    if (TutorialRuns()) FocusRowButton();
}

void PlayerAuctionTableRowView::OnTutorialFocus(const EventSystems::Tutorial::TutorialFocusPlayerAuction&)
{
    if (TutorialRuns()) FocusRowButton();
}

// Uses the tutorial manager unchecked: both callers ask TutorialRuns first.
void PlayerAuctionTableRowView::FocusRowButton()
{
    // The step asks to open the auctioned player, which moves the tutorial on: the frame goes
    // round the row that opens him, not round its bid button.
    if (playerButton)
        Core::tutorialManager->FocusObject(
            platform::engine::Ref<platform::engine::GameObject>(playerButton->GetGameObject()));
}

// Dropping the reference too makes a second call, or one without an animation, do nothing.
void PlayerAuctionTableRowView::KillPricesTween()
{
    if (pricesTween) pricesTween->Kill(false);
    pricesTween.reset();
}

void PlayerAuctionTableRowView::WritePrices()
{
    WritePrice(valueTextLocalizator.Get(), valueWritten, currentBidHardCoinDisplayed, currentBidSoftCoinDisplayed);
    WritePrice(nextBidText.Get(), nextWritten, nextBidHardCoinDisplayed, nextBidSoftCoinDisplayed);
}

void PlayerAuctionTableRowView::WritePrice(
    TextLocalizator* label, std::optional<WrittenPrice>& written, int hard, float soft)
{
    // Without a label nothing is recorded, so a label found later still gets its first write.
    if (!label) return;
    // Compared by their bits: the same bits make the same text.
    const WrittenPrice price{hard, std::bit_cast<std::uint32_t>(soft)};
    if (written == price) return;
    written = price;
    label->SetPrice(hard, soft, -1, -1, -1);
}

void PlayerAuctionTableRowView::PlayPricesTween()
{
    // Two sequences must not move the same four fields, so a running one ends first.
    KillPricesTween();
    const SinglePlayerAuctionModel& auction = *auctionModel;
    auto& tweens = platform::tween::TweenManager::Current();
    pricesTween = tweens.CreateSequence(*this);
    // The whole coins move as floats and are shown rounded down, as they pass.
    auto hard = [this](int* displayed, int target) {
        return platform::tween::TweenManager::Current().To<float>(
            *this, [displayed] { return float(*displayed); }, [displayed](float value) { *displayed = int(value); },
            float(target), priceTweensTime);
    };
    auto soft = [this](float* displayed, float target) {
        return platform::tween::TweenManager::Current().To<float>(
            *this, [displayed] { return *displayed; }, [displayed](float value) { *displayed = value; }, target,
            priceTweensTime);
    };
    pricesTween->Append(hard(&currentBidHardCoinDisplayed, auction.GetCurrentWinningBidHardCoin()));
    pricesTween->Join(
        soft(&currentBidSoftCoinDisplayed, auction.GetPlayerBaseSoftCoin() + auction.GetCurrentWinningBidSoftCoin()));
    pricesTween->Join(hard(&nextBidHardCoinDisplayed, auction.GetNextBidHardCoin()));
    pricesTween->Join(soft(&nextBidSoftCoinDisplayed, auction.GetNextBidSoftCoinToBeDisplayed()));
    // The four values move together: both labels are written once a frame, not once a value.
    pricesTween->OnUpdate([this] { WritePrices(); });
    pricesTween->Play();
}

void PlayerAuctionTableRowView::PlaceBid()
{
    // A copy: the bid rebuilds the list, which may hand this view another auction meanwhile.
    const std::shared_ptr<SinglePlayerAuctionModel> auction = auctionModel;
    if (auction && marketInteractor) {
        marketInteractor->PlaceBid(auction, MarketInteractor::Caller(this, platform::engine::Owner(this)));
    }
}

// In the tutorial a tap on the row is what the focus frame asks for, so it moves the tutorial on
// before the details open.
void PlayerAuctionTableRowView::ShowPlayerPopup()
{
    if (!auctionModel || !auctionModel->Player) return;
    if (TutorialRuns()) Core::tutorialManager->ShowNextTutorialStep();
    // The offers tab, where the auction is.
    if (auto* opener = IPlayerDetailsOpener::Current()) opener->ShowPlayerDetails(auctionModel->Player, OFFERS_TAB);
}

// Nothing is drawn here: the row follows its auction through the bid and auction events.
void PlayerAuctionTableRowView::OnSuccess()
{}

// An answer without an error object changes nothing. The text of the error is shown as it came,
// without a lookup in the translations.
void PlayerAuctionTableRowView::OnError(std::optional<ApiError> error)
{
    if (!error || !auctionModel) return;
    auctionModel->RemoveLocalBidAfterServerError();
    if (Core::toastController) Core::toastController->ShowNotLocalizedToast(error->ErrorString);
}
