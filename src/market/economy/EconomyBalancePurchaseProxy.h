#pragma once

#include "core/economy/EconomyItem.h"

#include <utility>
#include <vector>

// The one balance check of every paid action. Coins the user has committed in live bids count as
// spent. On the first shortfall it opens the matching "not enough" prompt and answers false; it
// changes no balance. The prompts are popups above the market, so the composition gives a subclass
// that opens them.
class EconomyBalancePurchaseProxy {
public:
    // In the order the caller added them; the check walks them in that order.
    using Targets = std::vector<std::pair<EconomyItem, float>>;

    virtual ~EconomyBalancePurchaseProxy() = default;

    bool HasEnoughBalance(const Targets& targets);

    virtual void ShowHardCoinConfirmation() {}
    virtual void ShowConsumibleConfirmation(EconomyItem /*type*/) {}
};
