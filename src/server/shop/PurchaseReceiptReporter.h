#pragma once

#include "core/api/IInteractorCallback.h"
#include "market/shop/PurchasableShopItemModel.h"
#include "market/shop/PurchaseReceiptModel.h"
#include "platform/engine/LifeToken.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class ShopInteractor;

// Reports the store purchases that no screen waits for (those paid in an earlier run) one after
// another; a purchase the server took is confirmed, one whose report failed waits for the next
// start.
class PurchaseReceiptReporter : public IInteractorCallback {
public:
    using Confirmed = std::function<void(const PurchaseReceiptModel&)>;

    explicit PurchaseReceiptReporter(Confirmed confirmed);
    ~PurchaseReceiptReporter() override;

    void Report(const PurchasableShopItemModel& pack, const PurchaseReceiptModel& receipt);

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

private:
    struct Entry {
        PurchasableShopItemModel pack;
        PurchaseReceiptModel receipt;
    };
    void SendNext();

    Confirmed confirmed;
    std::unique_ptr<ShopInteractor> interactor;
    std::deque<Entry> queue;
    bool sending = false;
    platform::engine::LifeToken life;
};
