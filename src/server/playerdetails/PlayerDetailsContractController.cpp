/*
 * Shows a player's contract and carries out renewing, selling, auctioning and withdrawing from
 * auction. Except for the withdrawal, a button only opens a confirmation; accepting it runs a
 * Confirm method, which checks the preconditions, locks the buttons and sends the request with
 * this object as the callback. OnSuccess just closes the confirmations: the buttons come back when
 * an event brings the updated player to SetPlayerModel. OnError unlocks them from the player still
 * held. A completed sale closes the whole popup instead.
 */
#include "server/playerdetails/PlayerDetailsContractController.h"

#include "core/economy/EconomyItem.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/text/LocalizedText.h"
#include "core/text/TextLocalizator.h"
#include "market/currency/EconomyParticlesPool.h"
#include "market/economy/EconomyBalancePurchaseProxy.h"
#include "market/economy/PlayersSquadLimitProxy.h"
#include "platform/device/DeviceCulture.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Ui.h"
#include "platform/text/CompositeFormat.h"
#include "server/playerdetails/PlayerDetailsTemplates.h"
#include "server/players/PlayersInteractor.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/PlayerUpdateModel.h"
#include "ui/buttons/LoadingButton.h"
#include "ui/popups/ConfirmationComponent.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/toast/ToastController.h"

#include <string>

using platform::engine::Ref;
using Templates = PlayerDetailsTemplates;
namespace ui = platform::gui::ui;

namespace {

// Fills {0} of the localized text with the value: 2 in the English expiry text gives "Expires in 2
// season(s)".
std::string Formatted(const char* key, const char* english, int value)
{
    return platform::text::CompositeFormat::Format(
        platform::device::DeviceCulture::Current(), LocalizedText::Get(key, english), value);
}

void ShowSoftCoins(const Ref<TextLocalizator>& text, float amount)
{
    if (text) text->SetPrice(EconomyItem::SOFT_COIN, amount);
}

Ref<TextLocalizator> PriceAt(const platform::engine::GameObject& root, const char* path)
{
    return ui::Part<TextLocalizator>(root, path);
}

void SetButton(const Ref<platform::gui::Button>& button, bool interactable)
{
    if (button) button->SetInteractable(interactable);
}

} // namespace

PlayerDetailsContractController::PlayerDetailsContractController() = default;
PlayerDetailsContractController::~PlayerDetailsContractController() = default;

void PlayerDetailsContractController::Awake()
{
    playersInteractor = std::make_unique<PlayersInteractor>();
    FindParts();
}

void PlayerDetailsContractController::FindParts()
{
    // Awake and SetPlayerModel both call this. Without the flag the second call would add every
    // listener again, and accepting once would send two requests.
    if (partsFound) return;
    partsFound = true;
    const auto& root = GetGameObject();
    // The popup is looked for upwards, since this component sits inside it; the parts below are
    // looked for by path under its own object.
    if (!popupBehaviour) popupBehaviour = GetGameObject().GetComponentInParent<PopupBehaviour>();
    if (!renewContractText) renewContractText = ui::Part<platform::gui::Label>(root, Templates::CONTRACT_TEXT);
    if (!renewContractConfirmationDurationText) {
        renewContractConfirmationDurationText = ui::Part<platform::gui::Label>(root, Templates::RENEW_DURATION);
    }
    if (!renewContractConfirmationNewWageText) {
        renewContractConfirmationNewWageText = PriceAt(root, Templates::RENEW_NEW_WAGE);
    }
    if (!renewContractConfirmationOneTimeBonusText) {
        renewContractConfirmationOneTimeBonusText = PriceAt(root, Templates::RENEW_BONUS);
    }
    if (!renewButton) renewButton = ui::Part<platform::gui::Button>(root, Templates::RENEW_BUTTON);
    if (!renewConfirmationComponent) {
        renewConfirmationComponent = ui::Part<ConfirmationComponent>(root, Templates::RENEW_CONFIRMATION);
    }
    if (!seasonWageTextLocalizator) seasonWageTextLocalizator = PriceAt(root, Templates::SEASON_WAGE);
    if (!auctionConfirmationMarketValueText) {
        auctionConfirmationMarketValueText = PriceAt(root, Templates::AUCTION_MARKET_VALUE);
    }
    if (!auctionConfirmationInitialPriceText) {
        auctionConfirmationInitialPriceText = PriceAt(root, Templates::AUCTION_INITIAL_PRICE);
    }
    if (!auctionInitialPriceSlider) {
        auctionInitialPriceSlider = ui::Part<platform::gui::Slider>(root, Templates::AUCTION_PRICE_SLIDER);
    }
    if (!sellAtAuctionButton)
        sellAtAuctionButton = ui::Part<platform::gui::Button>(root, Templates::SELL_AT_AUCTION_BUTTON);
    if (!cancelAuctionButton) cancelAuctionButton = ui::Part<LoadingButton>(root, Templates::CANCEL_AUCTION_BUTTON);
    if (!auctionConfirmationComponent) {
        auctionConfirmationComponent = ui::Part<ConfirmationComponent>(root, Templates::AUCTION_CONFIRMATION);
    }
    if (!sellNowGainValue) sellNowGainValue = PriceAt(root, Templates::SELL_NOW_GAIN);
    if (!sellNowButton) sellNowButton = ui::Part<platform::gui::Button>(root, Templates::SELL_NOW_BUTTON);
    if (!sellNowConfirmationComponent) {
        sellNowConfirmationComponent = ui::Part<ConfirmationComponent>(root, Templates::SELL_NOW_CONFIRMATION);
    }

    if (renewButton) {
        renewButton->onClick.AddListener(this, [this] {
            // The player and the bonus are read at the click and not when the listener is added,
            // so the price shown belongs to the player held at that moment.
            if (renewConfirmationComponent && playerModel) {
                renewConfirmationComponent->OpenConfirmationWithPrice(-1, playerModel->RenewOneTimeBonus);
            }
        });
    }
    if (sellNowButton) {
        sellNowButton->onClick.AddListener(this, [this] {
            if (sellNowConfirmationComponent) sellNowConfirmationComponent->SimplyOpenConfirmation();
        });
    }
    if (sellAtAuctionButton) {
        sellAtAuctionButton->onClick.AddListener(this, [this] {
            if (auctionConfirmationComponent) auctionConfirmationComponent->SimplyOpenConfirmation();
        });
    }
    // Withdrawing from auction has no confirmation step: the click sends the request directly.
    if (cancelAuctionButton) cancelAuctionButton->AddButtonListener(this, [this] { CancelSellOnAuction(); });
    if (auctionInitialPriceSlider) {
        auctionInitialPriceSlider->onValueChanged.AddListener(this, [this](float v) { OnAuctionSliderChangeValue(v); });
    }
    // Pairs each confirmation with the method that its accept button runs. The table copies the
    // references, so it has to be built after the lookups above have filled them.
    const std::pair<Ref<ConfirmationComponent>, void (PlayerDetailsContractController::*)()> confirmations[] = {
        {renewConfirmationComponent, &PlayerDetailsContractController::ConfirmRenewContract},
        {sellNowConfirmationComponent, &PlayerDetailsContractController::ConfirmSellNow},
        {auctionConfirmationComponent, &PlayerDetailsContractController::ConfirmSellOnAuction},
    };
    // Copies, not structured bindings: Clang 14 (the fuzz build) cannot capture those in a lambda.
    for (const auto& entry : confirmations) {
        const Ref<ConfirmationComponent> confirmation = entry.first;
        const auto accept = entry.second;
        if (!confirmation) continue;
        confirmation->OnAcceptClick.AddListener(this, [this, accept] { (this->*accept)(); });
        // The handler keeps its own copy of the reference and tests it again at the click, as the
        // component may be gone by then.
        confirmation->OnCancelClick.AddListener(this, [confirmation] {
            if (confirmation) confirmation->CloseConfirmation();
        });
    }
}

void PlayerDetailsContractController::OnEnable()
{
    if (playersInteractor) playersInteractor->StartInteracting();
    if (!Core::events) return;
    // Clears what is held before subscribing, so that a repeated enable cannot make one event run
    // a handler twice.
    events = {};
    events.Add(
        Core::events->Subscribe(EventSystems::Callback<&PlayerDetailsContractController::OnPlayerRenewed>(this)));
    events.Add(
        Core::events->Subscribe(EventSystems::Callback<&PlayerDetailsContractController::OnPlayerPutOnAuction>(this)));
    events.Add(Core::events->Subscribe(
        EventSystems::Callback<&PlayerDetailsContractController::OnPlayerCancelOnAuction>(this)));
    events.Add(Core::events->Subscribe(EventSystems::Callback<&PlayerDetailsContractController::OnPlayerSold>(this)));
}

void PlayerDetailsContractController::OnDisable()
{
    if (playersInteractor) playersInteractor->StopInteracting();
    events = {};
}

void PlayerDetailsContractController::SetPlayerModel(const std::shared_ptr<PlayerModel>& player)
{
    FindParts();
    playerModel = player;
    // Null drops the held player but leaves the texts as they are; the Confirm methods then do
    // nothing and events match no player.
    if (!playerModel) return;
    const PlayerModel& p = *playerModel;
    ShowSoftCoins(seasonWageTextLocalizator, p.Wage);
    if (renewContractText) {
        // Zero seasons left already counts as expired, as does a negative number; from 1 upwards
        // the remaining seasons are shown.
        renewContractText->SetText(p.ContractExpireYears <= 0
                ? LocalizedText::Get("player_details_contract_expired_message",
                    "The contract has expired. Player will leave the club soon if you do not renew it.")
                : Formatted("player_details_contract_desc", "Expires in {0} season(s)", p.ContractExpireYears));
    }
    if (renewContractConfirmationDurationText) {
        renewContractConfirmationDurationText->SetText(
            Formatted("player_details_contract_seasons", "{0} seasons", RENEW_SEASONS));
    }
    ShowSoftCoins(renewContractConfirmationNewWageText, p.RenewWage);
    ShowSoftCoins(renewContractConfirmationOneTimeBonusText, p.RenewOneTimeBonus);
    ShowSoftCoins(auctionConfirmationMarketValueText, p.Value);
    if (auctionInitialPriceSlider) {
        // Both limits and the starting price are shares of the player's market value. The limits
        // are set before the value, so that the value meets this player's range and not the one
        // left by the previous player.
        auctionInitialPriceSlider->minValue = MIN_AUCTION_PRICE_SHARE * p.Value;
        auctionInitialPriceSlider->maxValue = MAX_AUCTION_PRICE_SHARE * p.Value;
        auctionInitialPriceSlider->SetValue(DEFAULT_AUCTION_PRICE_SHARE * p.Value);
        // The slider tells only a change; the first value of a new player must show too.
        OnAuctionSliderChangeValue(auctionInitialPriceSlider->Value());
    }
    ShowSoftCoins(sellNowGainValue, p.ContractSellNowGain);
    // Comes last and also undoes DisableAllButtons, which makes setting the updated player the way
    // back from a finished request.
    UpdateButtonsInteractability();
}

void PlayerDetailsContractController::OnAuctionSliderChangeValue(float value)
{
    ShowSoftCoins(auctionConfirmationInitialPriceText, value);
}

void PlayerDetailsContractController::UpdateButtonsInteractability()
{
    if (!playerModel) return;
    const PlayerModel& p = *playerModel;
    // Renewing stays possible after the contract has expired, as only an upper limit on the
    // seasons left is tested. Both ways of selling need at least one season left, so with 0
    // seasons a player can be renewed but not sold.
    SetButton(renewButton, p.ContractExpireYears <= MAX_SEASONS_LEFT_TO_RENEW && !p.OnAuction);
    SetButton(sellNowButton, p.ContractExpireYears > 0 && !p.OnAuction);
    if (sellAtAuctionButton) {
        // Selling at auction and withdrawing from it swap places: exactly one of the two is
        // visible, depending on OnAuction.
        sellAtAuctionButton->GetGameObject().SetActive(!p.OnAuction);
        sellAtAuctionButton->SetInteractable(p.ContractExpireYears > 0);
    }
    if (cancelAuctionButton) {
        cancelAuctionButton->GetGameObject().SetActive(p.OnAuction);
        // Reverses the DeactivateInput of DisableAllButtons; without it the button would stay dead
        // after the first request.
        cancelAuctionButton->ActivateInput();
    }
}

void PlayerDetailsContractController::DisableAllButtons()
{
    // Used while a request is under way, so that no second action can start on the same player
    // before the answer.
    if (cancelAuctionButton) cancelAuctionButton->DeactivateInput();
    SetButton(sellAtAuctionButton, false);
    SetButton(sellNowButton, false);
    SetButton(renewButton, false);
}

void PlayerDetailsContractController::ConfirmRenewContract()
{
    if (!playerModel || !Core::economyBalancePurchaseProxy) return;
    // Checked before anything is locked: when the balance falls short, the confirmation stays open
    // and the buttons keep working.
    if (!Core::economyBalancePurchaseProxy->HasEnoughBalance(
            {{EconomyItem::SOFT_COIN, playerModel->RenewOneTimeBonus}})) {
        return;
    }
    // Loading and locking come before the request. If the answer arrived within the call, doing
    // them afterwards would lock the view again with nothing left to unlock it.
    if (renewConfirmationComponent) renewConfirmationComponent->StartAcceptLoading();
    DisableAllButtons();
    playersInteractor->RenewPlayer(playerModel, Ref<PlayerDetailsContractController>(this));
}

void PlayerDetailsContractController::ConfirmSellOnAuction()
{
    // The squad limit is asked at the moment of accepting, because the squad may have changed
    // since the confirmation was opened.
    if (!playerModel || !Core::playersSquadLimitProxy || !Core::playersSquadLimitProxy->CanSellPlayer()) return;
    if (auctionConfirmationComponent) auctionConfirmationComponent->StartAcceptLoading();
    DisableAllButtons();
    // The price is whatever the slider stands at now; without a slider it is the same default
    // share of the market value that SetPlayerModel starts from.
    const float price = auctionInitialPriceSlider ? auctionInitialPriceSlider->Value()
                                                  : DEFAULT_AUCTION_PRICE_SHARE * playerModel->Value;
    playersInteractor->SellPlayerOnAuction(playerModel, price, Ref<PlayerDetailsContractController>(this));
}

void PlayerDetailsContractController::ConfirmSellNow()
{
    if (!playerModel || !Core::playersSquadLimitProxy || !Core::playersSquadLimitProxy->CanSellPlayer()) return;
    if (sellNowConfirmationComponent) sellNowConfirmationComponent->StartAcceptLoading();
    // Locks all the actions and not just this one, since a player being sold must not be renewed
    // or auctioned meanwhile.
    DisableAllButtons();
    playersInteractor->SellPlayer(playerModel, Ref<PlayerDetailsContractController>(this));
}

void PlayerDetailsContractController::CancelSellOnAuction()
{
    if (!playerModel) return;
    // With no confirmation there is no accept button to show loading on; locking the buttons is
    // the only guard against a second click.
    DisableAllButtons();
    playersInteractor->CancelPlayerOnAuction(playerModel, Ref<PlayerDetailsContractController>(this));
}

void PlayerDetailsContractController::OnSuccess()
{
    // The callback does not say which request it answers, so all three confirmations are reset and
    // closed.
    for (const auto& confirmation :
        {renewConfirmationComponent, auctionConfirmationComponent, sellNowConfirmationComponent}) {
        if (confirmation) confirmation->ResetViewAndCloseConfirmation();
    }
}

void PlayerDetailsContractController::OnError(std::optional<ApiError> error)
{
    if (Core::toastController) {
        // A server error is shown in its own words; a failure without one gets the generic
        // message.
        if (error) {
            Core::toastController->ShowNotLocalizedToast(error->ErrorString);
        } else {
            Core::toastController->ShowGenericErrorToast();
        }
    }
    // Nothing changed on the held player, so the buttons return to the state they had before the
    // request.
    UpdateButtonsInteractability();
    for (const auto& confirmation :
        {renewConfirmationComponent, auctionConfirmationComponent, sellNowConfirmationComponent}) {
        // Resets the view without closing it, unlike OnSuccess, so an open confirmation can be
        // accepted again.
        if (confirmation) confirmation->ResetView();
    }
}

bool PlayerDetailsContractController::IsHeldPlayer(const std::shared_ptr<PlayerModel>& player) const
{
    // Compares ids and not pointers, because an event may carry a new object for the same player.
    return player && playerModel && player->Id == playerModel->Id;
}

void PlayerDetailsContractController::OnPlayerRenewed(const EventSystems::DataReceived::PlayerRenewed& e)
{
    // The updated player replaces the held one completely, which refreshes the wage, the seasons
    // left, the price range and the buttons in one go.
    if (e.PlayerUpdateModel && IsHeldPlayer(e.PlayerUpdateModel->Player)) SetPlayerModel(e.PlayerUpdateModel->Player);
}

void PlayerDetailsContractController::OnPlayerPutOnAuction(const EventSystems::DataReceived::PlayerPutOnAuction& e)
{
    // The player in the event brings its own OnAuction value, and that is what swaps the sell
    // button for the cancel button.
    if (e.PlayerUpdateModel && IsHeldPlayer(e.PlayerUpdateModel->Player)) SetPlayerModel(e.PlayerUpdateModel->Player);
}

void PlayerDetailsContractController::OnPlayerCancelOnAuction(
    const EventSystems::DataReceived::PlayerCancelOnAuction& e)
{
    // The same path in reverse: once OnAuction is false, the sell button returns and renewing is
    // judged by the seasons left again.
    if (e.PlayerUpdateModel && IsHeldPlayer(e.PlayerUpdateModel->Player)) SetPlayerModel(e.PlayerUpdateModel->Player);
}

void PlayerDetailsContractController::OnPlayerSold(const EventSystems::DataReceived::PlayerSold& e)
{
    if (!e.PlayerUpdateModel || !IsHeldPlayer(e.PlayerUpdateModel->Player)) return;
    // The coins fly out from the sell-now button. Its rectangle is read while the popup is still
    // open, so this has to come before the close below.
    const auto origin = sellNowButton ? sellNowButton->GetComponent<platform::gui::RectTransform>() : nullptr;
    if (Core::economyParticlesPool && origin) {
        Core::economyParticlesPool->ThrowParticles(
            EconomyItem::SOFT_COIN, origin->WorldRect(), e.PlayerUpdateModel->SoftCoinGain);
    }
    // Runs even when no particles could be thrown: the player has left the squad, so there is no
    // contract left to manage here.
    if (popupBehaviour) popupBehaviour->OnCloseButton();
}
