#pragma once

#include "market/economy/EconomyBalancePurchaseProxy.h"

#include <functional>

// The balance check with its two "not enough" prompts, which lead to the shop.
class EconomyBalancePrompts : public EconomyBalancePurchaseProxy {
public:
    void ShowHardCoinConfirmation() override;
    void ShowConsumibleConfirmation(EconomyItem type) override;

private:
    static void Confirm(const char* key, const char* defaultText, std::function<void()> accept);
};
