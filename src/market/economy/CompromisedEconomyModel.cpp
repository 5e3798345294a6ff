/*
 * Adds up the current club's bids over the focused auctions, hard and soft coins apart; without a
 * map both sums stay zero.
 */
#include "market/economy/CompromisedEconomyModel.h"

#include "market/auctions/AuctionBidModel.h"
#include "market/auctions/SinglePlayerAuctionModel.h"

CompromisedEconomyModel CompromisedEconomyModel::InAuctions(
    const std::map<std::string, std::shared_ptr<SinglePlayerAuctionModel>>* focusedAuctions)
{
    CompromisedEconomyModel compromised;
    if (!focusedAuctions) {
        return compromised;
    }
    for (const auto& [playerId, auction] : *focusedAuctions) {
        // A finished auction is skipped unless its state is WAITING, since its bid still ties up
        // the coins.
        if (!auction || (auction->IsFinished() && auction->AuctionState != SinglePlayerAuctionModel::State::WAITING)) {
            continue;
        }
        if (const auto bid = auction->GetAuctionBidForCurrentUserTeam()) {
            compromised.HardCoins += bid->HardCoins;
            compromised.SoftCoins += bid->SoftCoins;
        }
    }
    return compromised;
}
