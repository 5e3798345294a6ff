/*
 * Checks the squad limits on acquiring, bidding for and selling players. Squad sets the team's
 * size, Focused registers an auction in a chosen state, and the proxy is then asked directly.
 */
#include "MarketTestFixture.h"

#include "market/economy/PlayersSquadLimitProxy.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

class SquadLimitTest : public MarketTestFixture {
protected:
    void Squad(int players, int onAuction = 0)
    {
        auto& squad = Core::GameData->Team->Players;
        squad.clear();
        for (int i = 0; i < players; ++i) {
            auto p = std::make_shared<PlayerModel>();
            p->Uid = "squad-" + std::to_string(i);
            // The first `onAuction` players are marked: Squad(16, 1) gives 16 players, one of them
            // on auction.
            p->OnAuction = i < onAuction;
            squad.push_back(p);
        }
    }
    // The map is keyed by player id, so a second auction for the same player replaces the first.
    Auction Focused(const std::string& playerId, State state)
    {
        const Auction auction = MakeAuction("bid-" + playerId, playerId);
        auction->AuctionState = state;
        (*Core::GameData->CurrentFocusedAuctions)[playerId] = auction;
        return auction;
    }

    PlayersSquadLimitProxy proxy;
};

TEST_F(SquadLimitTest, LiveBidsCountAsPlayersAndTheSquadKeepsItsMinimum)
{
    Squad(27);
    EXPECT_FALSE(proxy.CanAcquireNewPlayer()) << "27 is full";
    Squad(26);
    EXPECT_TRUE(proxy.CanAcquireNewPlayer());
    const Auction live = Focused("p1", State::LIVE);
    EXPECT_FALSE(proxy.CanAcquireNewPlayer()) << "26 and one live bid";
    live->AuctionState = State::WON;
    EXPECT_TRUE(proxy.CanAcquireNewPlayer()) << "a won auction is no longer counted here";

    // With one player on auction, 16 refuses a sale and 17 allows it, which pins the edge of the
    // rule.
    Squad(16, 1);
    EXPECT_FALSE(proxy.CanSellPlayer()) << "15 would be left";
    Squad(17, 1);
    EXPECT_TRUE(proxy.CanSellPlayer());
}

TEST_F(SquadLimitTest, AFurtherBidInACountedAuctionNeedsNoRoom)
{
    Squad(26);
    const Auction counted = Focused("p1", State::LIVE);
    EXPECT_TRUE(proxy.CanBidForPlayer(*counted->Player));
    // MakeAuction leaves p2 out of the focused map, so p2 would be one more on top of 26 players
    // and the live p1.
    const Auction other = MakeAuction("bid-p2", "p2");
    EXPECT_FALSE(proxy.CanBidForPlayer(*other->Player));
    // Taken out only for the check and put back, because TearDown clears the map through this
    // pointer.
    auto kept = std::exchange(Core::GameData->CurrentFocusedAuctions, nullptr);
    EXPECT_TRUE(proxy.CanAcquireNewPlayer()) << "no auction map counts as none";
    Core::GameData->CurrentFocusedAuctions = std::move(kept);
}

} // namespace
