#pragma once

#include <functional>
#include <string>
#include <vector>

class PurchaseReceiptModel;

// The in-app store client.
class IPurchaser {
public:
    // Success, and the purchase's records; bound to its owner by the caller.
    using PurchaseFinished = std::function<void(bool, const std::vector<PurchaseReceiptModel>&)>;

    virtual ~IPurchaser() = default;
    // Starts the client; nothing waits for it.
    virtual void Initialize() = 0;
    virtual void BuyProduct(const std::string& productSku, PurchaseFinished purchaseFinishedCallback) = 0;
    // The store's localized price text; empty while the store cannot sell the product.
    virtual std::string GetProductPrice(const std::string& productSku) const = 0;
    virtual bool IsInitialized() const = 0;
    // The server has taken the purchase of this record: the store may forget it. Until then it
    // hands the purchase over again at every start.
    virtual void ConfirmPurchase(const PurchaseReceiptModel& receipt) = 0;
};
