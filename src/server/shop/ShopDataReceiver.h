#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>

class ConsumiblePurchaseResultModel;

// Applies the shop answers to the club's balances and announces them, also when the answer
// could not be read.
class ShopDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    static void ApplyHardCoinPurchase(const std::shared_ptr<ConsumiblePurchaseResultModel>& result);
    static void ApplyStorePurchase(const std::shared_ptr<ConsumiblePurchaseResultModel>& result);
};
