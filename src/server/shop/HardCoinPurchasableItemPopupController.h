/*
 * Declares the popup that ties the rows, the free video pack and the purchase event together. It
 * must be given a kind through ShowHardCoinPurchasableItems before it has anything to sell, and
 * that call also shows it. The public references may be assigned beforehand; Awake looks up the
 * unset ones.
 */
#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/economy/EconomyItem.h"
#include "core/events/Subscription.h"
#include "market/shop/HardCoinPurchasableShopItemModel.h"
#include "platform/engine/Ref.h"
#include "server/shop/BasePurchasableItemPopupController.h"
#include "server/shop/ShopItemsConfigurations.h"

#include <memory>
#include <optional>
#include <vector>

class HardCoinPurchasableController;
class ShopInteractor;
class TextLocalizator;
class VideoAdButton;
namespace EventSystems::DataReceived {
struct ConsumiblePurchaseDataReceived;
}
namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Label;
}

// The shop of one currency paid with hard coins: four packs and, while the day's videos last, a
// free pack earned by watching a video.
class HardCoinPurchasableItemPopupController : public BasePurchasableItemPopupController, public IInteractorCallback {
public:
    HardCoinPurchasableItemPopupController();
    ~HardCoinPurchasableItemPopupController() override;

    // Index i here matches pack i and sprite i of the kind on show; entries may be null.
    std::vector<platform::engine::Ref<HardCoinPurchasableController>> controllers;
    platform::engine::Ref<platform::engine::GameObject> freeItemObject;
    platform::engine::Ref<TextLocalizator> freeItemText;
    platform::engine::Ref<VideoAdButton> videoAdButton;
    platform::engine::Ref<platform::gui::Label> popupHeader;
    // Gives each kind its title key and row sprites. A kind missing here is still sold, with an
    // empty header and no sprites.
    ShopItemsConfigurations itemConfigurations = ShopItemsConfigurations::Default();

    void ShowHardCoinPurchasableItems(EconomyItem type);
    static std::optional<HardCoinPurchasableShopItemModel> GetVideoFreeItemForReward(EconomyItem economyItem);
    void OnRewardedVideoCompleted();

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPurchaseAnswer(const EventSystems::DataReceived::ConsumiblePurchaseDataReceived& event);
    void FailAndClose();

    EconomyItem economyItem{};
    // Empty when the kind on show has no video reward; the free row is then hidden.
    std::optional<HardCoinPurchasableShopItemModel> freeItem;
    std::unique_ptr<ShopInteractor> shopInteractor;
    // Held from Awake to OnDestroy, so answers are heard whichever row made the purchase.
    EventSystems::Subscription purchaseAnswer;
};
