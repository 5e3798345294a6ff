/*
 * Drives a store purchase from tap to confirmation as a chain of callbacks. Initialize must come
 * first: it registers the product ids and the listener through which the store later answers.
 * BuyProduct then parks the product in productToBuy and asks for a session check; OnSuccess moves
 * it to purchaseUnderWay and starts the store's purchase, whose answer arrives in ProcessPurchase
 * or OnPurchaseFailed. Those two optionals tell which step is running, and ProcessPurchase
 * compares the second with the paid product to choose between the waiting screen and its own
 * reporter.
 */
#include "server/shop/PurchaseManager.h"

#include "core/locator/Core.h"
#include "core/locator/IToastMessages.h"
#include "core/log/Log.h"
#include "market/shop/PurchaseReceiptModel.h"
#include "market/shop/ShopModel.h"
#include "market/shop/SpecialOfferModel.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/Bind.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/StoreService.h"
#include "server/gamedata/GameData.h"
#include "server/manager/ManagerInteractor.h"
#include "server/shop/PurchaseReceiptReporter.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

namespace {

using platform::services::LocalStorePurchase;
using platform::services::StoreService;

// Copies the store's purchase into the form the server is sent. TransactionId matters beyond the
// report, since ConfirmPurchase later uses it to name the purchase to the store.
PurchaseReceiptModel Record(const LocalStorePurchase& purchase)
{
    PurchaseReceiptModel record;
    record.PackageName = platform::device::AppInfo::Name();
    record.ProductId = purchase.productId;
    record.PurchaseDate = DateTime{std::chrono::milliseconds{purchase.purchaseTime}};
    record.TransactionId = purchase.transactionId;
    record.PurchaseToken = purchase.purchaseToken;
    record.PurchaseStore = PurchaseReceiptModel::Store::GOOGLE;
    record.ReceiptBase64Data = purchase.receipt;
    return record;
}

// The registered product of this id: a coin pack or the special offer.
std::optional<PurchasableShopItemModel> PackOf(const std::string& sku)
{
    // Coin packs are searched before the special offer, so a pack wins if both carry the same id.
    // With no game data loaded the result is empty.
    if (const auto shop = Core::GameData ? Core::GameData->Shop : nullptr) {
        const auto found = std::find_if(shop->HardCoinItems.begin(), shop->HardCoinItems.end(),
            [&](const PurchasableShopItemModel& pack) { return pack.GooglePlaySku == sku; });
        if (found != shop->HardCoinItems.end()) return *found;
    }
    const auto offer = Core::GameData ? Core::GameData->SpecialOffer : nullptr;
    if (offer && offer->GooglePlaySku == sku) return offer->ShopItem();
    return std::nullopt;
}

void CrashLog(std::string_view line)
{
    platform::services::CrashReporter::Log(line);
}

} // namespace

PurchaseManager::PurchaseManager(std::filesystem::path file) : storeStateFile(std::move(file))
{}

PurchaseManager::~PurchaseManager() = default;

StoreService& PurchaseManager::Store() const
{
    // The member is mutable so that const queries such as GetProductPrice can create the store
    // layer too.
    if (!store) store = std::make_unique<StoreService>(storeStateFile);
    return *store;
}

void PurchaseManager::ShowToast(const std::string& key)
{
    if (IToastMessages* toast = Core::ToastMessages()) toast->ShowToast(key);
}

void PurchaseManager::Initialize()
{
    managerInteractor = std::make_unique<ManagerInteractor>();
    // This reporter serves purchases that no screen waits for; its success callback leads to
    // ConfirmPurchase, which releases them from the store.
    reporter = std::make_unique<PurchaseReceiptReporter>(
        platform::engine::BindToOwner(life, [this](const PurchaseReceiptModel& receipt) { ConfirmPurchase(receipt); }));
    // The ids are read once, here, so game data has to be loaded before this call; without it the
    // store is started with an empty list.
    std::vector<std::string> products;
    if (const auto shop = Core::GameData ? Core::GameData->Shop : nullptr) {
        for (const auto& pack : shop->HardCoinItems) products.push_back(pack.GooglePlaySku);
    }
    if (const auto offer = Core::GameData ? Core::GameData->SpecialOffer : nullptr) {
        products.push_back(offer->GooglePlaySku);
    }
    StoreService::Listener listener;
    listener.initialized = platform::engine::BindToOwner(life, [this] { OnInitialized(); });
    listener.initializeFailed = platform::engine::BindToOwner(life,
        [this](StoreService::InitializationFailureReason reason) { OnInitializeFailed(StoreService::Name(reason)); });
    listener.processPurchase = platform::engine::BindToOwner(
        life, [this](const LocalStorePurchase& purchase) { ProcessPurchase(purchase); });
    listener.purchaseFailed = platform::engine::BindToOwner(life,
        [this](const std::string& productId, StoreService::PurchaseFailureReason) { OnPurchaseFailed(productId); });
    Store().Initialize(std::move(products), std::move(listener));
}

void PurchaseManager::OnInitialized()
{
    initialized = true;
    storeController = true;
}

void PurchaseManager::OnInitializeFailed(std::string_view reason)
{
    // A failed start counts as answered as well, which lets a popup polling IsInitialized stop
    // waiting. The cleared storeController is what then blocks buying and leaves prices empty.
    initialized = true;
    storeController = false;
    CrashLog("[PurchaseManager] Initialization failed: " + std::string(reason));
}

bool PurchaseManager::CanSell(const std::string& productSku) const
{
    const auto product = Store().FindProduct(productSku);
    return product && product->availableToPurchase;
}

void PurchaseManager::BuyProduct(const std::string& productSku, PurchaseFinished purchaseFinishedCallback)
{
    // Passing this test also means managerInteractor exists, because initialized is set only by
    // the listener that Initialize registers after creating it.
    if (!initialized || !storeController) {
        CrashLog(initialized ? "[PurchaseManager] BuyProduct() with null storeController"
                             : "[PurchaseManager] BuyProduct() called before initialization");
        ShowToast("generic_error");
        return;
    }
    // The two fields cover successive stages, first the session check and then the store's own
    // purchase, so a second tap is turned away in both. The refused call's callback is dropped and
    // the stored one stays untouched.
    if (productToBuy || purchaseUnderWay) {
        ShowToast("generic_error");
        return;
    }
    if (!CanSell(productSku)) {
        ShowToast("generic_error");
        return;
    }
    // Product and callback are stored before the session check starts, because its answer in
    // OnSuccess reads the product and the store's answer uses the callback.
    productToBuy = productSku;
    purchaseCallback = std::move(purchaseFinishedCallback);
    managerInteractor->StartInteracting();
    managerInteractor->CheckIsSessionValid(CallbackRef<IInteractorCallback>(this, life), false);
}

void PurchaseManager::OnSuccess()
{
    if (managerInteractor) managerInteractor->StopInteracting();
    if (productToBuy && storeController) {
        // Marked before the store is called, so that an answer arriving during the call is already
        // recognised as the awaited purchase.
        purchaseUnderWay = productToBuy;
        Store().InitiatePurchase(*productToBuy);
    }
    productToBuy.reset();
}

void PurchaseManager::OnError(std::optional<ApiError> /*error*/)
{
    if (managerInteractor) managerInteractor->StopInteracting();
    productToBuy.reset();
}

void PurchaseManager::ProcessPurchase(const LocalStorePurchase& purchase)
{
    // An empty optional equals no string, so a purchase handed over while nothing is under way
    // counts as not waited for. The same holds when a different product is under way.
    const bool waited = purchaseUnderWay == purchase.productId;
    if (!waited) {
        // Paid in an earlier run and never taken by the server: no screen waits for it.
        if (const auto pack = PackOf(purchase.productId); pack && reporter) {
            reporter->Report(*pack, Record(purchase));
        } else {
            Log::Warning("[Purchase Manager] A purchase of " + purchase.productId + " waits with no pack to report it");
        }
        return;
    }
    // Cleared before the callback runs, so this field no longer blocks a purchase started from
    // there.
    purchaseUnderWay.reset();
    const std::vector<PurchaseReceiptModel> records{Record(purchase)};
    const auto offer = Core::GameData ? Core::GameData->SpecialOffer : nullptr;
    // ApplyRewards runs ahead of the callback, so the screen is told of the purchase after the
    // offer has been handled.
    if (offer && purchase.productId == offer->GooglePlaySku) offer->ApplyRewards();
    if (purchaseCallback) {
        purchaseCallback(true, records);
    } else {
        CrashLog("[Purchase Manager] Purchase success, but callback not invoked as it is null");
    }
}

void PurchaseManager::OnPurchaseFailed(const std::string& productId)
{
    // A failure that names another product leaves the awaited purchase marked.
    if (purchaseUnderWay == productId) purchaseUnderWay.reset();
    if (purchaseCallback) purchaseCallback(false, {});
    ShowToast("purchase_generic_error");
}

std::string PurchaseManager::GetProductPrice(const std::string& productSku) const
{
    // An empty text stands for every case without a usable price: no answer yet, a failed start,
    // an unknown product or one not available to purchase.
    if (!initialized || !storeController) return "";
    const auto product = Store().FindProduct(productSku);
    return product && product->availableToPurchase ? product->localizedPriceString : "";
}

void PurchaseManager::ConfirmPurchase(const PurchaseReceiptModel& receipt)
{
    Store().ConfirmPendingPurchase(receipt.TransactionId);
}
