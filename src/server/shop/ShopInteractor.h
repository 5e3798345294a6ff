#pragma once

#include "server/api/ApiInteractor.h"

#include <string>

class BaseShopItemModel;
class PurchaseReceiptModel;

// The shop requests: an item paid with hard coins (also the free item of a rewarded video) and
// the report of a completed store purchase; ShopDataReceiver applies the answers.
class ShopInteractor : public ApiInteractor {
public:
    enum class RequestId : int { PURCHASE_ITEM_WITH_HARD_COIN = 0, VALIDATE_PURCHASE_RECEIPT = 1 };

    ShopInteractor();

    void PurchaseItem(const BaseShopItemModel& model, Caller caller);
    void ValidatePurchaseReceipt(
        const BaseShopItemModel& model, const PurchaseReceiptModel& receiptModel, Caller caller);

    const std::string PURCHASE_ITEM_WITH_HARD_COIN;
    const std::string VALIDATE_PURCHASE_RECEIPT;
};
