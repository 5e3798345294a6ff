#pragma once

#include "core/time/DateTime.h"

#include <string>

namespace platform::json {
class Writer;
template <typename E>
class EnumNames;
} // namespace platform::json

// One completed store purchase, reported to the server as the body of its validation.
class PurchaseReceiptModel {
public:
    enum class Store : int { GOOGLE = 0, APPLE = 1 };

    std::string PackageName;
    std::string ProductId;
    DateTime PurchaseDate{};
    std::string TransactionId;
    std::string PurchaseToken;
    Store PurchaseStore = Store::GOOGLE;
    std::string ReceiptBase64Data;

    // The store is written as its number.
    static void Write(platform::json::Writer& out, const PurchaseReceiptModel& model);

    static const platform::json::EnumNames<Store>& StoreNames();
};
