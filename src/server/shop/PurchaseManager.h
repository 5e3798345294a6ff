#pragma once

#include "core/api/IInteractorCallback.h"
#include "market/shop/IPurchaser.h"
#include "platform/engine/LifeToken.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class ManagerInteractor;
class PurchaseReceiptReporter;

namespace platform::services {
class StoreService;
struct LocalStorePurchase;
} // namespace platform::services

// The one client of the phone's store: registers the shop's real-money packs as consumables,
// prices them, buys one at a time after the session check, and hands each paid purchase to the
// screen that asked. A purchase stays with the store until the server has taken its report; one
// handed over again at a start, with no screen waiting, is reported from here.
class PurchaseManager : public IPurchaser, public IInteractorCallback {
public:
    // Without a file, the store's own file of the data folder.
    explicit PurchaseManager(std::filesystem::path storeStateFile = {});
    ~PurchaseManager() override;

    void Initialize() override;
    void BuyProduct(const std::string& productSku, PurchaseFinished purchaseFinishedCallback) override;
    std::string GetProductPrice(const std::string& productSku) const override;
    bool IsInitialized() const override { return initialized; }
    void ConfirmPurchase(const PurchaseReceiptModel& receipt) override;

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

    // The store layer beneath, made on first use.
    platform::services::StoreService& Store() const;

private:
    void OnInitialized();
    void OnInitializeFailed(std::string_view reason);
    void ProcessPurchase(const platform::services::LocalStorePurchase& purchase);
    void OnPurchaseFailed(const std::string& productId);
    bool CanSell(const std::string& productSku) const;
    static void ShowToast(const std::string& key);

    std::filesystem::path storeStateFile;
    mutable std::unique_ptr<platform::services::StoreService> store;
    // Whether the store answered its start; a controller only once it did so well.
    bool storeController = false;
    PurchaseFinished purchaseCallback;
    std::optional<std::string> productToBuy;
    // From the store purchase's start until the store answers it: a second tap starts nothing.
    std::optional<std::string> purchaseUnderWay;
    bool initialized = false;
    std::unique_ptr<ManagerInteractor> managerInteractor;
    std::unique_ptr<PurchaseReceiptReporter> reporter;
    platform::engine::LifeToken life;
};
