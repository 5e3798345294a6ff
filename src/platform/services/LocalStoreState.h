#pragma once

#include "platform/base/Result.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// A product as the store's console lists it.
struct LocalStoreProduct {
    std::string localizedPriceString;
    bool availableToPurchase = true;

    bool operator==(const LocalStoreProduct&) const = default;
};

// A paid purchase the app has not yet confirmed: the store hands it over again at every start
// until it is.
struct LocalStorePurchase {
    std::string productId;
    std::string transactionId;
    std::string purchaseToken;
    // Milliseconds since the epoch.
    std::int64_t purchaseTime = 0;
    // The store's purchase data, Base64.
    std::string receipt;

    bool operator==(const LocalStorePurchase&) const = default;
};

// What the local store keeps in its file of the data folder between runs.
struct LocalStoreState {
    static constexpr std::size_t MAX_BYTES = 512 * 1024;
    static constexpr std::size_t MAX_PRODUCTS = 256;
    static constexpr std::size_t MAX_PENDING = 256;
    static constexpr std::size_t MAX_TEXT = 4096;

    std::map<std::string, LocalStoreProduct> products;
    std::vector<LocalStorePurchase> pending;

    bool operator==(const LocalStoreState&) const = default;

    // Nothing when the text is not a state this layer wrote (or is beyond its limits).
    static std::optional<LocalStoreState> Parse(std::string_view text);
    std::string ToText() const;

    // A missing file is an empty state. An unreadable one is set aside beside it, not
    // overwritten, since it may hold paid purchases; the state is then empty.
    static LocalStoreState Load(const std::filesystem::path& file);
    platform::Result<> Save(const std::filesystem::path& file) const;
};

} // namespace platform::services
