/*
 * Declares the tab that acts on the user's own player through a PlayersInteractor, with the
 * controller itself as the callback for success and failure. The popup hands a player over through
 * SetPlayerModel; the Confirm and Cancel methods are the entry points for requests, and the
 * private handlers take the events that report a renewal, an auction, a withdrawal or a sale. The
 * references name the widgets that ContractTab in PlayerDetailsTemplates.cpp builds under the node
 * this component sits on.
 */
#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace EventSystems::DataReceived {
struct PlayerRenewed;
struct PlayerPutOnAuction;
struct PlayerCancelOnAuction;
struct PlayerSold;
} // namespace EventSystems::DataReceived
namespace platform::gui {
class Button;
class Label;
class Slider;
} // namespace platform::gui

class ConfirmationComponent;
class LoadingButton;
class PlayerModel;
class PlayersInteractor;
class PopupBehaviour;
class TextLocalizator;

// The contract tab of an own player: renew, sell now, put on auction at a start price from the
// slider, or withdraw from auction. Each request locks every button until its answer; the tab
// redraws from the player the answer brings, and a sale closes the popup.
class PlayerDetailsContractController : public platform::engine::Component, public IInteractorCallback {
public:
    // Shares of a price rather than amounts: on a price of 1,000,000 the range runs from 700,000
    // to 950,000 and the default gives 800,000. A change must keep the default between the two
    // bounds.
    static constexpr float MIN_AUCTION_PRICE_SHARE = 0.7f;
    static constexpr float MAX_AUCTION_PRICE_SHARE = 0.95f;
    static constexpr float DEFAULT_AUCTION_PRICE_SHARE = 0.8f;
    static constexpr int RENEW_SEASONS = 3;
    static constexpr int MAX_SEASONS_LEFT_TO_RENEW = 2;

    PlayerDetailsContractController();
    // Defined outside the header because PlayersInteractor is only declared here: the unique_ptr
    // needs the complete type where it deletes the object, so a defaulted destructor in this
    // header would fail to compile.
    ~PlayerDetailsContractController() override;

    platform::engine::Ref<PopupBehaviour> popupBehaviour;
    platform::engine::Ref<platform::gui::Label> renewContractText;
    platform::engine::Ref<platform::gui::Label> renewContractConfirmationDurationText;
    platform::engine::Ref<TextLocalizator> renewContractConfirmationNewWageText;
    platform::engine::Ref<TextLocalizator> renewContractConfirmationOneTimeBonusText;
    platform::engine::Ref<platform::gui::Button> renewButton;
    platform::engine::Ref<ConfirmationComponent> renewConfirmationComponent;
    platform::engine::Ref<TextLocalizator> seasonWageTextLocalizator;
    platform::engine::Ref<TextLocalizator> auctionConfirmationMarketValueText;
    platform::engine::Ref<TextLocalizator> auctionConfirmationInitialPriceText;
    platform::engine::Ref<platform::gui::Slider> auctionInitialPriceSlider;
    platform::engine::Ref<platform::gui::Button> sellAtAuctionButton;
    platform::engine::Ref<LoadingButton> cancelAuctionButton;
    platform::engine::Ref<ConfirmationComponent> auctionConfirmationComponent;
    platform::engine::Ref<TextLocalizator> sellNowGainValue;
    platform::engine::Ref<platform::gui::Button> sellNowButton;
    platform::engine::Ref<ConfirmationComponent> sellNowConfirmationComponent;
    std::shared_ptr<PlayerModel> playerModel;

    void SetPlayerModel(const std::shared_ptr<PlayerModel>& player);
    void OnAuctionSliderChangeValue(float value);
    void ConfirmRenewContract();
    void ConfirmSellOnAuction();
    void ConfirmSellNow();
    void CancelSellOnAuction();

    void OnSuccess() override;
    // The error is optional, so it has to be tested before it is read.
    void OnError(std::optional<ApiError> error) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindParts();
    void UpdateButtonsInteractability();
    void DisableAllButtons();
    bool IsHeldPlayer(const std::shared_ptr<PlayerModel>& player) const;
    void OnPlayerRenewed(const EventSystems::DataReceived::PlayerRenewed& e);
    void OnPlayerPutOnAuction(const EventSystems::DataReceived::PlayerPutOnAuction& e);
    void OnPlayerCancelOnAuction(const EventSystems::DataReceived::PlayerCancelOnAuction& e);
    void OnPlayerSold(const EventSystems::DataReceived::PlayerSold& e);

    std::unique_ptr<PlayersInteractor> playersInteractor;
    bool partsFound = false;
    // Declared after playersInteractor and so destroyed before it, since members go in reverse
    // order.
    EventSystems::Subscription events;
};
