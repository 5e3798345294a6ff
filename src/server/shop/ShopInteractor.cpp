/*
 * Sends the two shop requests through ApiInteractor. Each method stores its caller in the
 * inherited callback, then fills the item's id into slot {0} of a URL made once in the
 * constructor. The purchase goes out as a GET, the receipt as a POST with the receipt as JSON
 * body.
 */
#include "server/shop/ShopInteractor.h"

#include "core/api/ApiConsts.h"
#include "market/shop/BaseShopItemModel.h"
#include "market/shop/PurchaseReceiptModel.h"
#include "platform/json/Mapping.h"
#include "server/api/DataReceiverPool.h"

#include <utility>

ShopInteractor::ShopInteractor()
    : ApiInteractor("ShopInteractor", &DataReceiverPool::ShopDataReceiver),
      PURCHASE_ITEM_WITH_HARD_COIN(Url("req=shop_buy&item={0}")),
      VALIDATE_PURCHASE_RECEIPT(Url("req=validate_purchase&item={0}"))
{}

void ShopInteractor::PurchaseItem(const BaseShopItemModel& model, Caller caller)
{
    callback = std::move(caller);
    Get(static_cast<int>(RequestId::PURCHASE_ITEM_WITH_HARD_COIN),
        ApiConsts::FillUrl(PURCHASE_ITEM_WITH_HARD_COIN, {model.Id}));
}

void ShopInteractor::ValidatePurchaseReceipt(
    const BaseShopItemModel& model, const PurchaseReceiptModel& receiptModel, Caller caller)
{
    // Both requests share this field, so the newer caller replaces the one before.
    callback = std::move(caller);
    Post(static_cast<int>(RequestId::VALIDATE_PURCHASE_RECEIPT),
        ApiConsts::FillUrl(VALIDATE_PURCHASE_RECEIPT, {model.Id}),
        platform::json::Serialize(receiptModel, &PurchaseReceiptModel::Write));
}
