#pragma once

#include "platform/engine/LifeToken.h"
#include "platform/services/LocalSignInState.h"
#include "platform/services/LocalStoreState.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::services {

// The phone's in-app store as a local layer: products registered as consumables with the
// localized prices its console lists, an initialisation that answers later (or fails), purchases
// that complete, fail or are cancelled. A paid purchase stays in the data folder until the app
// confirms it, and every initialisation hands the unconfirmed ones over again. Main thread only;
// every answer comes in a later main-thread step, and none after the layer is gone.
class StoreService {
public:
    enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
    enum class PurchaseFailureReason {
        PurchasingUnavailable,
        ExistingPurchasePending,
        ProductUnavailable,
        UserCancelled,
        PaymentDeclined,
        Unknown
    };
    struct Product {
        std::string id;
        bool availableToPurchase = false;
        std::string localizedPriceString;
    };
    // The app's listener; each call is made on the main thread.
    struct Listener {
        std::function<void()> initialized;
        std::function<void(InitializationFailureReason)> initializeFailed;
        std::function<void(const LocalStorePurchase&)> processPurchase;
        std::function<void(const std::string& productId, PurchaseFailureReason)> purchaseFailed;
    };

    static constexpr const char* STATE_FILE = "store.json";
    static std::string_view Name(InitializationFailureReason reason);
    static std::string_view Name(PurchaseFailureReason reason);

    // Without a file, `STATE_FILE` of the data folder.
    explicit StoreService(std::filesystem::path stateFile = {});

    void Initialize(std::vector<std::string> consumableIds, Listener listener);
    bool IsInitialized() const { return initialized; }
    // A registered product, once initialised; one the console does not list is unavailable.
    std::optional<Product> FindProduct(const std::string& id) const;
    // A product with an unconfirmed purchase cannot be bought again until that is confirmed.
    void InitiatePurchase(const std::string& productId);
    // Consumes the purchase: the store forgets it.
    void ConfirmPendingPurchase(const std::string& transactionId);

    // The console's side, for tests and a person at the desktop: a product's listing.
    void SetProduct(const std::string& id, std::string localizedPrice, bool available = true);
    // The test switch: what the next initialisation or purchase does.
    void SetNextOutcome(NextOutcome outcome) { next = outcome; }
    // An initialisation that never answers, as a store that is stuck does.
    void SetInitializeAnswers(bool answers) { initializeAnswers = answers; }
    const std::vector<LocalStorePurchase>& PendingPurchases() const { return state.pending; }

private:
    void Save();
    void Deliver(const LocalStorePurchase& purchase);
    LocalStorePurchase MakePurchase(const std::string& productId) const;

    std::filesystem::path stateFile;
    LocalStoreState state;
    std::vector<std::string> registered;
    Listener listener;
    bool initialized = false;
    bool initializeAnswers = true;
    NextOutcome next = NextOutcome::SUCCEED;
    engine::LifeToken life;
};

} // namespace platform::services
