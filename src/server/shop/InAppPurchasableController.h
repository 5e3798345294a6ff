#pragma once

#include "core/api/CallbackRef.h"
#include "core/sound/Sound.h"
#include "market/shop/PurchasableShopItemModel.h"
#include "market/shop/PurchaseReceiptModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <optional>
#include <vector>

class IPurchaseCallback;
class PurchaseReceiptReporter;
namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Button;
class Label;
} // namespace platform::gui

// One real-money pack of hard coins: its reward, the store's price and badges; a tap buys it
// through the store, and each paid record is reported to the server, which credits the coins.
class InAppPurchasableController : public platform::engine::Component {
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

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnReportConfirmed(const PurchaseReceiptModel& receipt);
    void OnReportRefused();

    std::optional<PurchasableShopItemModel> model;
    CallbackRef<IPurchaseCallback> purchaseCallback;
    // Sends the paid records to the server one after another, on its own shop requests.
    std::unique_ptr<PurchaseReceiptReporter> reporter;
};
