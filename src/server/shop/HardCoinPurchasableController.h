#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "market/shop/HardCoinPurchasableShopItemModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <optional>
#include <string>

class ConfirmationComponent;
class ShopInteractor;
class TextLocalizator;
namespace EventSystems {
struct PurchasablePopupItemUnfloded;
}
namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Button;
class Image;
} // namespace platform::gui

// One pack of the hard-coin shop: what it gives and its price in hard coins. A tap unfolds its
// priced confirmation (folding any other row's), the accept checks the balance and buys it, and the
// bought amount flies from the row to its counter.
class HardCoinPurchasableController : public platform::engine::Component, public IInteractorCallback {
public:
    HardCoinPurchasableController();
    ~HardCoinPurchasableController() override;

    platform::engine::Ref<TextLocalizator> rewardText;
    platform::engine::Ref<TextLocalizator> priceText;
    platform::engine::Ref<platform::gui::Button> buyButton;
    platform::engine::Ref<platform::gui::Image> image;
    platform::engine::Ref<platform::engine::GameObject> bestDealObject;
    platform::engine::Ref<platform::engine::GameObject> mostPopularObject;
    platform::engine::Ref<ConfirmationComponent> confirmationComponent;

    void SetData(
        EconomyItem itemType, const HardCoinPurchasableShopItemModel& item, const std::string& purchasableItemSprite);
    void OnPurchasableItemClick();
    void OnPurchasableItemConfirmClick();
    void CloseConfirmation();
    void PurchasableItemUnfolded(const EventSystems::PurchasablePopupItemUnfloded& event);

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

    const std::optional<HardCoinPurchasableShopItemModel>& Model() const { return model; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<HardCoinPurchasableShopItemModel> model;
    EconomyItem type{};
    std::unique_ptr<ShopInteractor> shopInteractor;
    EventSystems::Subscription unfolded;
};
