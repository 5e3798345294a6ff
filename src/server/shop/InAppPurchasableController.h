#pragma once

#include "core/api/CallbackRef.h"
#include "core/api/IInteractorCallback.h"
#include "core/sound/Sound.h"
#include "market/shop/PurchasableShopItemModel.h"
#include "market/shop/PurchaseReceiptModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class IPurchaseCallback;
class ShopInteractor;
namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Button;
class Label;
} // namespace platform::gui

// One real-money pack of hard coins: its reward, the store's price and badges; a tap buys it
// through the store, and each paid record is reported to the server, which credits the coins.
class InAppPurchasableController : public platform::engine::Component, public IInteractorCallback {
public:
    InAppPurchasableController();
    ~InAppPurchasableController() override;

    platform::engine::Ref<platform::gui::Label> rewardText;
    platform::engine::Ref<platform::gui::Label> priceText;
    platform::engine::Ref<platform::gui::Button> buyButton;
    platform::engine::Ref<platform::engine::GameObject> bestDealImageObject;
    platform::engine::Ref<platform::engine::GameObject> mostPopularImageObject;
    Sound purchaseSound;

    void SetData(const PurchasableShopItemModel& model, CallbackRef<IPurchaseCallback> callback);
    // Shows the store's price, or none while the store cannot sell the pack yet.
    void RefreshPrice();
    void OnPurchasableItemClick();
    void OnPurchaseFinished(bool purchaseSuccessful, const std::vector<PurchaseReceiptModel>& receipts);

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ReportNext();

    std::optional<PurchasableShopItemModel> model;
    CallbackRef<IPurchaseCallback> purchaseCallback;
    std::unique_ptr<ShopInteractor> shopInteractor;
    // The paid records still to report, the first one under way.
    std::deque<PurchaseReceiptModel> reports;
};
