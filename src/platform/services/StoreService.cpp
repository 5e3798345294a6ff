/*
 * Plays an app store whose purchases live in a saved pending list. Initialize registers the
 * products and the listener; InitiatePurchase checks a request, adds the paid purchase to the
 * list, saves it and hands it to the listener. It leaves the list only through
 * ConfirmPendingPurchase, and until then each successful initialisation delivers it again. Forced
 * outcomes are taken during the call, while the checks run in the posted step, against the state
 * of that moment.
 */
#include "platform/services/StoreService.h"

#include "platform/engine/Bind.h"
#include "platform/engine/MainThread.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/IdToken.h"
#include "platform/storage/UserDataFolder.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>

namespace platform::services {

namespace {

std::string Base64(std::string_view bytes)
{
    // Every 3 bytes, or part of them, become 4 characters: 5 bytes give 4 * (7 / 3) = 8.
    // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    // The count returned leaves out the NUL; a negative one becomes an empty text.
    out.resize(static_cast<std::size_t>(std::max(written, 0)));
    return out;
}

} // namespace

std::string_view StoreService::Name(InitializationFailureReason reason)
{
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new reason lacks its name.
    return "Unknown";
}

std::string_view StoreService::Name(PurchaseFailureReason reason)
{
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case PurchaseFailureReason::Unknown:
        return "Unknown";
    }
    return "Unknown";
}

// Loading uses the member because the parameter may have been moved from, which relies on
// stateFile being declared before state.
StoreService::StoreService(std::filesystem::path file)
    : stateFile(file.empty() ? platform::storage::UserDataFolder() / STATE_FILE : std::move(file)),
      state(LocalStoreState::Load(stateFile))
{}

void StoreService::Save()
{
    if (const auto saved = state.Save(stateFile); !saved) {
        platform::log::PlatformLog::Write(
            platform::log::PlatformLog::Kind::ERROR, "[Store] Could not keep the state: " + saved.GetError().message);
    }
}

void StoreService::SetProduct(const std::string& id, std::string localizedPrice, bool available)
{
    // Adds a listing or replaces the old one at once. A purchase already queued is judged by the
    // new listing, since it looks the product up when its step runs.
    state.products[id] = {std::move(localizedPrice), available};
    Save();
}

void StoreService::Initialize(std::vector<std::string> consumableIds, Listener value)
{
    registered = std::move(consumableIds);
    listener = std::move(value);
    const NextOutcome outcome = std::exchange(next, NextOutcome::SUCCEED);
    // By now the products and listener are replaced and the forced outcome is used up, even though
    // no answer will come.
    if (!initializeAnswers) return;
    engine::MainThread::Post(life, [this, outcome] {
        // Cancel and fail both end here with the same reason. The initialized flag is left as it
        // was, so a failed repeat does not undo an earlier success.
        if (outcome != NextOutcome::SUCCEED) {
            if (listener.initializeFailed)
                listener.initializeFailed(InitializationFailureReason::PurchasingUnavailable);
            return;
        }
        // Set before the callback so that the listener can already look up products from inside
        // it.
        initialized = true;
        if (listener.initialized) listener.initialized();
        // A purchase paid in an earlier run and never confirmed is handed over again.
        const auto unconfirmed = state.pending;
        // The loop runs over a copy because a listener may confirm a purchase while handling it,
        // which erases from state.pending.
        for (const auto& purchase : unconfirmed) Deliver(purchase);
    });
}

std::optional<StoreService::Product> StoreService::FindProduct(const std::string& id) const
{
    if (!initialized || std::find(registered.begin(), registered.end(), id) == registered.end()) {
        return std::nullopt;
    }
    const auto listed = state.products.find(id);
    // No value means not initialised or not registered; a registered product without a listing
    // comes back unavailable, with an empty price.
    if (listed == state.products.end()) return Product{id, false, ""};
    return Product{id, listed->second.availableToPurchase, listed->second.localizedPriceString};
}

LocalStorePurchase StoreService::MakePurchase(const std::string& productId) const
{
    LocalStorePurchase purchase;
    purchase.productId = productId;
    purchase.transactionId = "GPA." + IdToken::RandomText(12);
    purchase.purchaseToken = IdToken::RandomText(24);
    purchase.purchaseTime
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
    // The receipt repeats the purchase's own ids, time and token, so these fields must be filled
    // before it is built.
    const nlohmann::json data = {{"orderId", purchase.transactionId}, {"productId", productId},
        {"purchaseTime", purchase.purchaseTime}, {"purchaseToken", purchase.purchaseToken}};
    purchase.receipt = Base64(data.dump());
    return purchase;
}

void StoreService::InitiatePurchase(const std::string& productId)
{
    const NextOutcome outcome = std::exchange(next, NextOutcome::SUCCEED);
    engine::MainThread::Post(life, [this, outcome, productId] {
        const auto fail = [&](PurchaseFailureReason reason) {
            if (listener.purchaseFailed) listener.purchaseFailed(productId, reason);
        };
        const auto product = FindProduct(productId);
        // FindProduct gives no value both before initialisation and for an unregistered product,
        // so this test comes first to keep the two reasons apart.
        if (!initialized) return fail(PurchaseFailureReason::PurchasingUnavailable);
        if (!product || !product->availableToPurchase) return fail(PurchaseFailureReason::ProductUnavailable);
        // Of two requests for one product queued in the same frame, the second fails here unless
        // the listener confirmed the first while receiving it.
        if (std::any_of(state.pending.begin(), state.pending.end(),
                [&](const LocalStorePurchase& pending) { return pending.productId == productId; })) {
            return fail(PurchaseFailureReason::ExistingPurchasePending);
        }
        // A forced cancel or decline comes last, so it shows only for a purchase that would
        // otherwise go through.
        if (outcome == NextOutcome::CANCEL) return fail(PurchaseFailureReason::UserCancelled);
        if (outcome == NextOutcome::FAIL) return fail(PurchaseFailureReason::PaymentDeclined);
        // Kept before it is handed over: a crash from here on loses no paid purchase.
        state.pending.push_back(MakePurchase(productId));
        Save();
        Deliver(state.pending.back());
    });
}

void StoreService::Deliver(const LocalStorePurchase& purchase)
{
    // The listener gets a copy because the argument can be an element of state.pending, which
    // confirming from inside the callback would destroy. Without a callback the purchase stays
    // pending for the next initialisation.
    if (listener.processPurchase) listener.processPurchase(LocalStorePurchase(purchase));
}

void StoreService::ConfirmPendingPurchase(const std::string& transactionId)
{
    const auto before = state.pending.size();
    std::erase_if(
        state.pending, [&](const LocalStorePurchase& purchase) { return purchase.transactionId == transactionId; });
    // An unknown id, or a second confirmation of the same one, removes nothing and so writes no
    // file.
    if (state.pending.size() != before) Save();
}

} // namespace platform::services
