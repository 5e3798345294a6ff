#include "MarketTestFixture.h"

#include "server/market/MarketInteractor.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class AuctionEndToEndTest : public MarketTestFixture {};

// The room downloads; the user follows one auction; another club bids through the database; the
// user bids twice and the server accepts only the first; three seconds after the last bid the
// user's bid is the accepted one; the auction ends, closes, and the won player joins the squad.
TEST_F(AuctionEndToEndTest, FromTheRoomToTheWonPlayerInTheSquad)
{
    server.Answer("Auctions", testsupport::FakeResponse::Json(FixtureText("auction_room.json")));
    server.Answer("AuctionClose", testsupport::FakeResponse::Json(FixtureText("auction_close_won.json")));
    database.Set("single_player_auctions/bid-71/end_date", "2024-01-02 09:05:00");
    MarketInteractor interactor;
    RecordingCallback caller;
    platform::engine::LifeToken life;
    const CallbackRef<IInteractorCallback> callerRef(&caller, life);
    interactor.StartInteracting();

    interactor.FetchAuction(callerRef);
    ASSERT_TRUE(PumpUntil([] { return Core::GameData->CurrentAuctionRoom != nullptr; }));
    const Auction auction = Core::GameData->CurrentAuctionRoom->Auctions.at(0);
    ASSERT_EQ(auction->Player->Id, "p71");
    // Opening the player's details follows the auction.
    auction->StartListeningRealtimeChanges();
    ASSERT_TRUE(PumpUntil([&] { return auction->IsTimerPlaying(); }));

    database.Set(BidPath("bid-71", "k1"), Bid("club-2", 2));
    ASSERT_TRUE(PumpUntil([&] { return Shown(*auction) == std::vector<std::string>{"club-2:2"}; }));

    interactor.PlaceBid(auction, callerRef);
    interactor.PlaceBid(auction, callerRef);
    EXPECT_THAT(Shown(*auction), ElementsAre("club-1:4", "club-2:2"));
    ASSERT_TRUE(PumpUntil([&] { return caller.outcomes.size() == 3; }));
    const auto requests = ApiRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests.at(1).Param("tokens"), "3");
    EXPECT_EQ(requests.at(2).Param("tokens"), "4");
    // The server took the first bid only, and wrote it where every client reads it.
    seen.clear();
    database.Set(BidPath("bid-71", "k2"), Bid("club-1", 3));
    ASSERT_TRUE(PumpUntil([&] { return std::find(seen.begin(), seen.end(), "bid p71 club-1 3") != seen.end(); }));
    EXPECT_THAT(Shown(*auction), ElementsAre("club-1:4", "club-2:2")) << "the local bid shows until reconciled";

    seen.clear();
    Run(3.1);
    EXPECT_THAT(Shown(*auction), ElementsAre("club-1:3", "club-2:2"));
    EXPECT_NE(std::find(seen.begin(), seen.end(), "not accepted p71"), seen.end());
    EXPECT_EQ(auction->GetAuctionBidForCurrentUserTeam()->HardCoins, 3);
    EXPECT_EQ(Core::GameData->GetCompromisedEconomyInCurrentPlayerAuctions().HardCoins, 3);

    ASSERT_TRUE(Run(300, [&] { return auction->AuctionState == State::WAITING; }));
    Run(1.0);
    ASSERT_TRUE(PumpUntil([&] { return auction->AuctionState == State::WON && SquadIds().size() == 4; }));
    EXPECT_EQ(ApiRequests().back().Param("req"), "AuctionClose");
    EXPECT_EQ(ApiRequests().back().Param("bid"), "bid-71");
    EXPECT_EQ(SquadIds().back(), "p71");
    EXPECT_EQ(Core::GameData->GetCompromisedEconomyInCurrentPlayerAuctions().HardCoins, 0) << "an ended auction "
                                                                                              "releases its coins";
}

} // namespace
