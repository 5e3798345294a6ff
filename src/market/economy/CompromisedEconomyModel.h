#pragma once

#include <cstdint>

// The coins the user has committed in bids of running auctions; soft coins in millions.
class CompromisedEconomyModel {
public:
    std::int32_t HardCoins = 0;
    float SoftCoins = 0;
};
