/*
 * Writes a purchase record as JSON fields, with the store in number form, and keeps the table of
 * store names.
 */
#include "market/shop/PurchaseReceiptModel.h"

#include "platform/json/Writer.h"

void PurchaseReceiptModel::Write(platform::json::Writer& out, const PurchaseReceiptModel& model)
{
    out.Write("package_name", std::string_view(model.PackageName));
    out.Write("product_id", std::string_view(model.ProductId));
    out.Write("purchase_date", model.PurchaseDate);
    out.Write("transaction_id", std::string_view(model.TransactionId));
    out.Write("purchase_token", std::string_view(model.PurchaseToken));
    // GOOGLE goes out as 0 and APPLE as 1, so renumbering the enum changes what the server
    // receives.
    out.Write("store", model.PurchaseStore, StoreNames(), platform::json::EnumForm::NUMBER);
    out.Write("receipt_base64_data", std::string_view(model.ReceiptBase64Data));
}

const platform::json::EnumNames<PurchaseReceiptModel::Store>& PurchaseReceiptModel::StoreNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const platform::json::EnumNames<Store> names{{Store::GOOGLE, "GOOGLE"}, {Store::APPLE, "APPLE"}};
    return names;
}
