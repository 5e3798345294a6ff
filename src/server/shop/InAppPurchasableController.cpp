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
#include "server/shop/ShopInteractor.h"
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
    shopInteractor = std::make_unique<ShopInteractor>();
    shopInteractor->StartInteracting();
}

void InAppPurchasableController::OnDestroy()
{
    if (shopInteractor) shopInteractor->StopInteracting();
}

void InAppPurchasableController::SetData(const PurchasableShopItemModel& value, CallbackRef<IPurchaseCallback> callback)
{
    model = value;
    purchaseCallback = std::move(callback);
    if (rewardText) rewardText->SetText(std::to_string(static_cast<long long>(std::trunc(value.Reward))));
    if (bestDealImageObject) bestDealImageObject->SetActive(value.BestDeal);
    if (mostPopularImageObject) mostPopularImageObject->SetActive(value.MostPopular);
    RefreshPrice();
}

void InAppPurchasableController::RefreshPrice()
{
    const std::string price
        = model && Core::purchaseManager ? Core::purchaseManager->GetProductPrice(model->GooglePlaySku) : std::string();
    if (priceText) priceText->SetText(price);
    if (buyButton) buyButton->SetInteractable(!price.empty());
}

void InAppPurchasableController::OnPurchasableItemClick()
{
    if (!model || !Core::purchaseManager) return;
    Core::purchaseManager->BuyProduct(model->GooglePlaySku,
        platform::engine::BindToOwner(this, [this](bool success, const std::vector<PurchaseReceiptModel>& receipts) {
            OnPurchaseFinished(success, receipts);
        }));
}

void InAppPurchasableController::OnPurchaseFinished(
    bool purchaseSuccessful, const std::vector<PurchaseReceiptModel>& receipts)
{
    if (!purchaseSuccessful || receipts.empty() || !purchaseCallback || !model) return;
    const bool idle = reports.empty();
    for (const auto& receipt : receipts) {
        if (receipt.PurchaseStore == PurchaseReceiptModel::Store::GOOGLE) reports.push_back(receipt);
    }
    if (idle) ReportNext();
}

void InAppPurchasableController::ReportNext()
{
    if (reports.empty() || !shopInteractor || !model) return;
    shopInteractor->ValidatePurchaseReceipt(*model, reports.front(), CallbackRef<IInteractorCallback>(this, this));
}

void InAppPurchasableController::OnSuccess()
{
    if (reports.empty()) return;
    // The server has taken it: the store may forget the purchase.
    if (Core::purchaseManager) Core::purchaseManager->ConfirmPurchase(reports.front());
    reports.pop_front();
    if (model) EconomyParticlesPool::ThrowFrom(EconomyItem::HARD_COIN, GetGameObject(), model->Reward);
    SoundManager::PlayIfSet(purchaseSound);
    if (purchaseCallback) purchaseCallback->ClosePopupAfterPurchaseSuccess();
    ReportNext();
}

void InAppPurchasableController::OnError(std::optional<ApiError> /*error*/)
{
    if (reports.empty()) return;
    // Left with the store, which hands it over again at the next start.
    reports.pop_front();
    if (IToastMessages* toast = Core::ToastMessages()) toast->ShowToast("generic_error");
    ReportNext();
}
