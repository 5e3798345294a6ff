/*
 * Runs one shop row from the first tap to the answer of the purchase. SetData stores the pack; a
 * tap announces its Id on the event system and opens the confirmation, while the other rows hear
 * the same event and fold theirs. Accepting checks the hard-coin balance and hands the pack to the
 * ShopInteractor, which answers through OnSuccess or OnError. Until SetData has run, model is
 * empty and taps do nothing.
 */
#include "server/shop/HardCoinPurchasableController.h"

#include "core/events/EventCallback.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/IToastMessages.h"
#include "core/text/TextLocalizator.h"
#include "market/currency/EconomyParticlesPool.h"
#include "market/economy/EconomyBalancePurchaseProxy.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Ui.h"
#include "server/shop/ShopInteractor.h"
#include "server/shop/ShopTemplates.h"
#include "ui/popups/ConfirmationComponent.h"

namespace ui = platform::gui::ui;

HardCoinPurchasableController::HardCoinPurchasableController() = default;

HardCoinPurchasableController::~HardCoinPurchasableController() = default;

void HardCoinPurchasableController::Awake()
{
    const auto& root = GetGameObject();
    // References assigned beforehand are kept; only the unset ones are looked up below the row.
    if (!rewardText) rewardText = ui::Part<TextLocalizator>(root, ShopTemplates::ROW_REWARD);
    if (!priceText) priceText = ui::Part<TextLocalizator>(root, ShopTemplates::ROW_PRICE_TEXT);
    if (!buyButton) buyButton = ui::Part<platform::gui::Button>(root, ShopTemplates::ROW_PRICE);
    if (!image) image = ui::Part<platform::gui::Image>(root, ShopTemplates::ROW_IMAGE);
    if (!bestDealObject) bestDealObject = root.Find(ShopTemplates::ROW_BEST_DEAL);
    if (!mostPopularObject) mostPopularObject = root.Find(ShopTemplates::ROW_MOST_POPULAR);
    if (!confirmationComponent) {
        confirmationComponent = ui::Part<ConfirmationComponent>(root, ShopTemplates::ROW_CONFIRMATION);
    }
    if (buyButton) buyButton->onClick.AddListener(this, [this] { OnPurchasableItemClick(); });
    if (confirmationComponent) {
        confirmationComponent->OnAcceptClick.AddListener(this, [this] { OnPurchasableItemConfirmClick(); });
        confirmationComponent->OnCancelClick.AddListener(this, [this] { CloseConfirmation(); });
    }
    shopInteractor = std::make_unique<ShopInteractor>();
}

void HardCoinPurchasableController::OnEnable()
{
    if (shopInteractor) shopInteractor->StartInteracting();
    unfolded = Core::events->Subscribe(
        EventSystems::Callback<&HardCoinPurchasableController::PurchasableItemUnfolded>(this));
}

void HardCoinPurchasableController::OnDisable()
{
    if (shopInteractor) shopInteractor->StopInteracting();
    // The subscription is held only between OnEnable and OnDisable.
    unfolded = {};
}

void HardCoinPurchasableController::SetData(
    EconomyItem itemType, const HardCoinPurchasableShopItemModel& item, const std::string& purchasableItemSprite)
{
    // Kept for OnSuccess, which needs the kind as well as the amount to throw the particles.
    type = itemType;
    model = item;
    // Soft coins keep their decimals; consumables are whole.
    if (rewardText) rewardText->SetPrice(itemType, item.Reward);
    if (priceText) priceText->SetPrice(item.Price, -1, -1, -1, -1);
    if (image) image->sprite = purchasableItemSprite;
    if (bestDealObject) bestDealObject->SetActive(item.BestDeal);
    if (mostPopularObject) mostPopularObject->SetActive(item.MostPopular);
}

void HardCoinPurchasableController::OnPurchasableItemClick()
{
    if (!model) return;
    // This row listens to the event too; PurchasableItemUnfolded compares Ids, so the sender
    // leaves its own confirmation alone.
    Core::events->Trigger(EventSystems::PurchasablePopupItemUnfloded{model->Id});
    if (confirmationComponent) confirmationComponent->OpenConfirmationWithPrice(model->Price, -1);
}

void HardCoinPurchasableController::PurchasableItemUnfolded(const EventSystems::PurchasablePopupItemUnfloded& event)
{
    // With packs A and B on show, a tap on A reaches both rows: B differs from the event's Id and
    // folds, A matches and stays.
    if (model && model->Id != event.Id && confirmationComponent) confirmationComponent->CloseConfirmation();
}

void HardCoinPurchasableController::OnPurchasableItemConfirmClick()
{
    if (!model || !confirmationComponent) return;
    // The spinning accept button takes no second tap: one purchase per confirmation.
    confirmationComponent->StartAcceptLoading();
    // A missing proxy counts as too little balance. For a price of 50 the check asks for 50
    // HARD_COIN, and a refusal resets the loading view without sending a purchase.
    if (!Core::economyBalancePurchaseProxy
        || !Core::economyBalancePurchaseProxy->HasEnoughBalance(
            {{EconomyItem::HARD_COIN, static_cast<float>(model->Price)}})) {
        confirmationComponent->ResetView();
        return;
    }
    if (shopInteractor) shopInteractor->PurchaseItem(*model, CallbackRef<IInteractorCallback>(this, this));
}

void HardCoinPurchasableController::CloseConfirmation()
{
    // Serves both the cancel button and the popup, which calls it on its rows once a purchase has
    // been answered.
    if (confirmationComponent) confirmationComponent->ResetViewAndCloseConfirmation();
}

void HardCoinPurchasableController::OnSuccess()
{
    // The confirmation is not closed here: the popup does that in OnPurchaseAnswer.
    if (model) EconomyParticlesPool::ThrowFrom(type, GetGameObject(), model->Reward);
}

void HardCoinPurchasableController::OnError(std::optional<ApiError> /*error*/)
{
    if (IToastMessages* toast = Core::ToastMessages()) toast->ShowToast("generic_error");
    // Ends the loading state begun by the accept tap, so the row does not keep spinning after a
    // failure.
    if (confirmationComponent) confirmationComponent->ResetView();
}
