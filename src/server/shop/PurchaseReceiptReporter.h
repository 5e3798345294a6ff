#pragma once

#include "core/api/IInteractorCallback.h"
#include "market/shop/PurchasableShopItemModel.h"
#include "market/shop/PurchaseReceiptModel.h"
#include "platform/engine/LifeToken.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ShopInteractor;

// Reports store purchases to the server one after another; a purchase the server took is
// confirmed, one whose report failed is refused and stays with the store for the next start.
class PurchaseReceiptReporter : public IInteractorCallback {
public:
    using Confirmed = std::function<void(const PurchaseReceiptModel&)>;
    using Refused = std::function<void(const PurchaseReceiptModel&)>;

    explicit PurchaseReceiptReporter(Confirmed confirmed, Refused refused = nullptr);
    ~PurchaseReceiptReporter() override;

    void Report(const PurchasableShopItemModel& pack, const PurchaseReceiptModel& receipt);
    // The records of one purchase of `pack` that the server can check (those of the store it
    // knows), in order; how many were queued.
    std::size_t ReportPurchase(const PurchasableShopItemModel& pack, const std::vector<PurchaseReceiptModel>& receipts);
    // No report waits for its answer.
    bool Idle() const { return queue.empty(); }

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

private:
    struct Entry {
        PurchasableShopItemModel pack;
        PurchaseReceiptModel receipt;
    };
    void SendNext();

    Confirmed confirmed;
    Refused refused;
    std::unique_ptr<ShopInteractor> interactor;
    std::deque<Entry> queue;
    bool sending = false;
    platform::engine::LifeToken life;
};
