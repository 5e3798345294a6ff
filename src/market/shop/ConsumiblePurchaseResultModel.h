#pragma once

#include "core/economy/EconomyItem.h"

namespace platform::json {
class Reader;
}

// The answer of a shop purchase. A cost of 0 is the reward of a rewarded video.
class ConsumiblePurchaseResultModel {
public:
    ::EconomyItem EconomyItem{};
    float Quantity = 0;
    float HardCoinCost = 0;

    static void Read(platform::json::Reader& in, ConsumiblePurchaseResultModel& model);
};
