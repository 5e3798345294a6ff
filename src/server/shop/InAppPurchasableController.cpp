/*
 * Sells one pack for real money through the store behind Core::purchaseManager. A tap starts the
 * store purchase, a success passes the receipts to the PurchaseReceiptReporter, and its answer
 * decides the rest. Only a confirmed report finishes the purchase with the store, throws the coins
 * and tells the popup. SetData must come first, as it supplies the product, the price and the
 * callback.
 */
#include "server/shop/InAppPurchasableController.h"

#include "core/economy/EconomyItem.h"
#include "core/locator/Core.h"
#include "core/locator/IToastMessages.h"
#include "core/sound/SoundManager.h"
#include "market/currency/EconomyParticlesPool.h"
#include "market/shop/IPurchaser.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/shop/IPurchaseCallback.h"
#include "server/shop/PurchaseReceiptReporter.h"
#include "server/shop/ShopTemplates.h"

#include <cmath>
#include <string>

namespace ui = platform::gui::ui;

InAppPurchasableController::InAppPurchasableController() = default;

InAppPurchasableController::~InAppPurchasableController() = default;

void InAppPurchasableController::Awake()
{
    const auto& root = GetGameObject();
    if (!rewardText) rewardText = ui::Part<platform::gui::Label>(root, ShopTemplates::ROW_REWARD);
    if (!priceText) priceText = ui::Part<platform::gui::Label>(root, ShopTemplates::ROW_PRICE_TEXT);
    if (!buyButton) buyButton = ui::Part<platform::gui::Button>(root, ShopTemplates::ROW_PRICE);
    if (!bestDealImageObject) bestDealImageObject = root.Find(ShopTemplates::ROW_BEST_DEAL);
    if (!mostPopularImageObject) mostPopularImageObject = root.Find(ShopTemplates::ROW_MOST_POPULAR);
    if (buyButton) buyButton->onClick.AddListener(this, [this] { OnPurchasableItemClick(); });
}

void InAppPurchasableController::Start()
{
    // Two outcomes are wired here: a confirmed receipt is passed on, because the store needs it to
    // finish that purchase, while a refusal needs no receipt.
    reporter = std::make_unique<PurchaseReceiptReporter>(
        platform::engine::BindToOwner(
            this, [this](const PurchaseReceiptModel& receipt) { OnReportConfirmed(receipt); }),
        platform::engine::BindToOwner(this, [this](const PurchaseReceiptModel&) { OnReportRefused(); }));
}

void InAppPurchasableController::OnDestroy()
{
    reporter.reset();
}

void InAppPurchasableController::SetData(const PurchasableShopItemModel& value, CallbackRef<IPurchaseCallback> callback)
{
    model = value;
    purchaseCallback = std::move(callback);
    // The fraction is cut off, not rounded: a reward of 120.9 reads "120".
    if (rewardText) rewardText->SetText(std::to_string(static_cast<long long>(std::trunc(value.Reward))));
    if (bestDealImageObject) bestDealImageObject->SetActive(value.BestDeal);
    if (mostPopularImageObject) mostPopularImageObject->SetActive(value.MostPopular);
    RefreshPrice();
}

void InAppPurchasableController::RefreshPrice()
{
    // An empty price stands for a product that cannot be bought now, whether the model or the
    // store is missing or the store has no price for it. The button is then disabled, and calling
    // this again once a price exists enables it.
    const std::string price
        = model && Core::purchaseManager ? Core::purchaseManager->GetProductPrice(model->GooglePlaySku) : std::string();
    if (priceText) priceText->SetText(price);
    if (buyButton) buyButton->SetInteractable(!price.empty());
}

void InAppPurchasableController::OnPurchasableItemClick()
{
    if (!model || !Core::purchaseManager) return;
    // The answer comes through a callback, so OnPurchaseFinished checks the model and the reporter
    // again instead of relying on the state at the tap.
    Core::purchaseManager->BuyProduct(model->GooglePlaySku,
        platform::engine::BindToOwner(this, [this](bool success, const std::vector<PurchaseReceiptModel>& receipts) {
            OnPurchaseFinished(success, receipts);
        }));
}

void InAppPurchasableController::OnPurchaseFinished(
    bool purchaseSuccessful, const std::vector<PurchaseReceiptModel>& receipts)
{
    // An unsuccessful purchase ends here silently: nothing is reported and no toast is shown.
    if (!purchaseSuccessful || !purchaseCallback || !model || !reporter) return;
    reporter->ReportPurchase(*model, receipts);
}

// Runs once per confirmed receipt, so the particles, the sound and the popup's callback follow
// each confirmation, not the store's own success.
void InAppPurchasableController::OnReportConfirmed(const PurchaseReceiptModel& receipt)
{
    // The server has taken it: the store may forget the purchase.
    if (Core::purchaseManager) Core::purchaseManager->ConfirmPurchase(receipt);
    if (model) EconomyParticlesPool::ThrowFrom(EconomyItem::HARD_COIN, GetGameObject(), model->Reward);
    SoundManager::PlayIfSet(purchaseSound);
    // The popup decides for itself whether this closes it.
    if (purchaseCallback) purchaseCallback->ClosePopupAfterPurchaseSuccess();
}

void InAppPurchasableController::OnReportRefused()
{
    // Left with the store, which hands it over again at the next start.
    if (IToastMessages* toast = Core::ToastMessages()) toast->ShowToast("generic_error");
}
