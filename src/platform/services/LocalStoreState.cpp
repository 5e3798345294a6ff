/*
 * Turns the local store's products and unconfirmed purchases into JSON text and back, and keeps
 * that text in one file. Parsing is all or nothing: one entry of the wrong type or beyond a limit
 * rejects the whole text. Load relies on this, since a rejected file is moved aside whole before
 * the caller can save a new state over it. Unknown keys are ignored, and saving writes none of
 * them back.
 */
#include "platform/services/LocalStoreState.h"

#include "platform/json/BoundedParse.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/WriteFileAtomically.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace platform::services {

namespace {

// A missing optional key succeeds and leaves out as it was, so the caller's default stands; a
// present key must hold a string, so null fails even when optional. MAX_TEXT counts bytes: 4096
// pass and 4097 fail.
bool ReadText(const nlohmann::json& object, const char* key, std::string& out, bool required)
{
    const auto found = object.find(key);
    if (found == object.end()) return !required;
    if (!found->is_string()) return false;
    out = found->get<std::string>();
    return out.size() <= LocalStoreState::MAX_TEXT && (!required || !out.empty());
}

std::optional<LocalStorePurchase> ReadPurchase(const nlohmann::json& entry)
{
    if (!entry.is_object()) return std::nullopt;
    LocalStorePurchase purchase;
    if (!ReadText(entry, "productId", purchase.productId, true)
        || !ReadText(entry, "transactionId", purchase.transactionId, true)
        || !ReadText(entry, "purchaseToken", purchase.purchaseToken, false)
        || !ReadText(entry, "receipt", purchase.receipt, false)) {
        return std::nullopt;
    }
    // Without the key the time stays 0; a fraction such as 1.5 rejects the purchase.
    const auto time = entry.find("purchaseTime");
    if (time != entry.end()) {
        if (!time->is_number_integer()) return std::nullopt;
        purchase.purchaseTime = time->get<std::int64_t>();
    }
    return purchase;
}

} // namespace

std::optional<LocalStoreState> LocalStoreState::Parse(std::string_view text)
{
    const auto json = platform::json::ParseBounded(text, {4, MAX_BYTES});
    if (!json || !json->is_object()) return std::nullopt;
    LocalStoreState state;
    if (const auto products = json->find("products"); products != json->end()) {
        if (!products->is_object() || products->size() > MAX_PRODUCTS) return std::nullopt;
        for (const auto& [id, entry] : products->items()) {
            if (id.empty() || id.size() > MAX_TEXT || !entry.is_object()) return std::nullopt;
            LocalStoreProduct product;
            if (!ReadText(entry, "price", product.localizedPriceString, false)) return std::nullopt;
            if (const auto available = entry.find("available"); available != entry.end()) {
                if (!available->is_boolean()) return std::nullopt;
                product.availableToPurchase = available->get<bool>();
            }
            state.products.emplace(id, std::move(product));
        }
    }
    if (const auto pending = json->find("pending"); pending != json->end()) {
        if (!pending->is_array() || pending->size() > MAX_PENDING) return std::nullopt;
        for (const auto& entry : *pending) {
            auto purchase = ReadPurchase(entry);
            // Skipping only the bad purchase would let the next Save erase it from the file.
            if (!purchase) return std::nullopt;
            state.pending.push_back(std::move(*purchase));
        }
    }
    return state;
}

std::string LocalStoreState::ToText() const
{
    // Started as an empty object, since a default json value is null and Parse would refuse null
    // products when the map is empty.
    nlohmann::json products = nlohmann::json::object();
    for (const auto& [id, product] : this->products) {
        products[id] = {{"price", product.localizedPriceString}, {"available", product.availableToPurchase}};
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& purchase : pending) {
        list.push_back({{"productId", purchase.productId}, {"transactionId", purchase.transactionId},
            {"purchaseToken", purchase.purchaseToken}, {"purchaseTime", purchase.purchaseTime},
            {"receipt", purchase.receipt}});
    }
    const nlohmann::json json = {{"products", std::move(products)}, {"pending", std::move(list)}};
    // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw out
    // of Save.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

LocalStoreState LocalStoreState::Load(const std::filesystem::path& file)
{
    const auto text = platform::storage::ReadWholeFile(file, MAX_BYTES);
    if (!text) return {};
    if (auto state = Parse(*text)) return std::move(*state);
    std::filesystem::path aside = file;
    // Appends to the name itself, so state.json becomes state.json.unreadable in the same folder.
    // The error_code overload of rename reports a failure without throwing, so Load still returns
    // an empty state.
    aside += ".unreadable";
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    platform::log::PlatformLog::Write(
        platform::log::PlatformLog::Kind::ERROR, "[Store] Unreadable state set aside as " + aside.filename().string());
    return {};
}

platform::Result<> LocalStoreState::Save(const std::filesystem::path& file) const
{
    return platform::storage::WriteFileAtomically(file, ToText());
}

} // namespace platform::services
