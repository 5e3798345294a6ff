#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class SinglePlayerAuctionModel;

// The coins the user has committed in bids of running auctions; soft coins in millions.
class CompromisedEconomyModel {
public:
    std::int32_t HardCoins = 0;
    float SoftCoins = 0;

    // The user's latest bid in each focused auction that runs or awaits its close; the player's
    // base price is not part of it.
    static CompromisedEconomyModel InAuctions(
        const std::map<std::string, std::shared_ptr<SinglePlayerAuctionModel>>* focusedAuctions);
};
