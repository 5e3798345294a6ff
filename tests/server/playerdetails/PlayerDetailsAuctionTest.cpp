/*
 * Checks the offers tab of the player details popup for a player who is up for auction. A test
 * puts an auction into the current room, opens the popup on that tab, and then feeds bids through
 * the fake realtime database, taps the bid button or triggers a bid event. What follows is read
 * from the visible bidder slots, the request sent to the fake server, the toast or the auction
 * model. Bids arrive asynchronously, so the tests wait on conditions rather than on fixed times.
 * The last test drives the bidders list alone, without a popup.
 */
#include "PlayerDetailsFixture.h"

#include "support/ScreenShot.h"

#include "server/playerdetails/PlayerDetailsBiddersList.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class PlayerDetailsAuctionTest : public PlayerDetailsFixture {
protected:
    // The room is created on the first call and kept afterwards, so two calls in one test put two
    // auctions into the same room. A negative secondsLeft makes an auction whose end has already
    // passed.
    Auction RoomAuction(const std::string& idBid, const std::string& playerId, double secondsLeft = 3600)
    {
        if (!Core::GameData->CurrentAuctionRoom)
            Core::GameData->CurrentAuctionRoom = std::make_shared<AuctionRoomModel>();
        Auction auction = MakeAuction(idBid, playerId, secondsLeft);
        auction->Player->ServerOrigin = PlayerModel::Origin::AUCTIONS;
        auction->Player->Quality = 66;
        Core::GameData->CurrentAuctionRoom->Auctions.push_back(auction);
        return auction;
    }

    std::string Offers(const char* path) { return Tab(T::OFFERS_TAB, path); }

    // "user name" of each bidder slot shown, the leader first.
    std::vector<std::string> Bidders()
    {
        std::vector<std::string> names;
        // Slots that are hidden are skipped, so the size of the result is the number of bidders on
        // screen, and an auction without bids gives an empty list.
        for (const char* slot : T::BIDDER_SLOTS) {
            const std::string path = Offers(T::BIDDERS) + "/" + slot;
            if (driver.Visible(path)) names.push_back(driver.Text(path + "/Name"));
        }
        return names;
    }
};

// From an auction row the popup opens on tab 6, which is the offers tab; the general tab's
// shortcut lands there too.
TEST_F(PlayerDetailsAuctionTest, StartingTabSixAndTheShortcutBothShowTheOffersTab)
{
    const Auction auction = RoomAuction("a1", "x1");
    Open(auction->Player, 6);
    EXPECT_TRUE(driver.Visible(Offers(T::AUCTION)));
    EXPECT_FALSE(driver.Visible(Offers(T::NO_OFFERS)));
    // The first popup has to be gone before the second opens, because both are found under the
    // same path.
    Core::hardwareBackButtonBehavior->DismissTopItem();
    app.Advance(1.0);

    Open(auction->Player);
    EXPECT_FALSE(driver.Visible(Tab(T::OFFERS_TAB)));
    TapAndWait(Tab(T::GENERAL_TAB, T::OFFER_SHORTCUT));
    EXPECT_TRUE(driver.Visible(Offers(T::AUCTION)));
}

TEST_F(PlayerDetailsAuctionTest, TheTabFollowsTheBiddersLiveAndBidsFromThePopup)
{
    const Auction auction = RoomAuction("a1", "x1");
    Open(auction->Player, 6);
    // The bids are written only once the popup's stream on this auction is open, so they arrive as
    // live changes.
    ASSERT_TRUE(database.WaitForStreamsOpened(RealtimeDatabase::AuctionPath("a1"), 1));
    EXPECT_TRUE(driver.Visible(Offers(T::AUCTION_COUNTDOWN)));
    EXPECT_FALSE(driver.Visible(Offers(T::AUCTION_STATE)));
    EXPECT_TRUE(Bidders().empty());

    database.Set(BidPath("a1", "k1"), Bid("club-2", 3));
    database.Set(BidPath("a1", "k2"), Bid("club-3", 5));
    ASSERT_TRUE(Until([&] { return Bidders().size() == 2; }));
    EXPECT_THAT(Bidders(), ElementsAre("Manager club-3", "Manager club-2"));
    database.Set(BidPath("a1", "k3"), Bid("club-2", 7));
    database.Set(BidPath("a1", "k4"), Bid("club-4", 4));
    // The two writes arrive one by one, so the wait asks for both effects: a third bidder and
    // club-2 in front. Club-2's 7 replaces its earlier 3 instead of taking a second slot, which
    // leaves 7, 5 and 4.
    ASSERT_TRUE(Until([&] { return Bidders().size() == 3 && Bidders()[0] == "Manager club-2"; }));
    EXPECT_THAT(Bidders(), ElementsAre("Manager club-2", "Manager club-3", "Manager club-4"));
    // The next offer is one above the leading 7. The label may hold more than the number, hence
    // the substring.
    EXPECT_THAT(driver.Text(Offers(T::NEXT_OFFER_PRICE)), testing::HasSubstr("8"));
    testsupport::ScreenShot::Take(driver, "player_details_auction.png");

    // The user's bid goes out at once and shows at the top.
    driver.Tap(Offers(T::BID_BUTTON));
    ASSERT_TRUE(WaitForApiRequests(1));
    EXPECT_EQ(ApiRequests().back().Param("req"), "MakeAuctionBid");
    EXPECT_EQ(ApiRequests().back().Param("tokens"), "8");
    // With the user's 8 in front there are four bidders for three slots, so club-4 with its 4
    // drops out and the count stays at three.
    ASSERT_TRUE(Until([&] { return !Bidders().empty() && Bidders()[0] != "Manager club-2"; }));
    EXPECT_EQ(Bidders().size(), 3u);
}

TEST_F(PlayerDetailsAuctionTest, ARefusedBidIsTakenBackAndTheServersTextShows)
{
    // The refusal must be in place before the tap, since the request leaves as soon as the button
    // is pressed.
    server.Answer("MakeAuctionBid", testsupport::FakeResponse::Json(FixtureText("auction_bid_refused.json")));
    const Auction auction = RoomAuction("a1", "x1");
    Open(auction->Player, 6);
    driver.Tap(Offers(T::BID_BUTTON));
    ASSERT_TRUE(PumpUntil([&] { return Toast() == "The auction has ended"; }));
    // Once the server's text shows, the model must no longer count the user as a bidder, and the
    // player must be missing from the focused auctions, which are keyed by player id and not by
    // auction id.
    EXPECT_FALSE(auction->IsCurrentUserOnThisAuction());
    EXPECT_FALSE(Core::GameData->CurrentFocusedAuctions->contains("x1"));
}

TEST_F(PlayerDetailsAuctionTest, AnEndedAuctionShowsItsOutcomeAtOnceAndListensToNothing)
{
    // The auction ended a minute ago. The outcome replaces both the countdown and the next offer,
    // and no realtime listener is started for it.
    const Auction auction = RoomAuction("a1", "x1", -60);
    auction->AuctionState = State::LOST;
    Open(auction->Player, 6);
    EXPECT_TRUE(driver.Visible(Offers(T::AUCTION_STATE)));
    EXPECT_EQ(driver.Text(Offers(T::AUCTION_STATE)), "FINISHED");
    EXPECT_FALSE(driver.Visible(Offers(T::NEXT_OFFER)));
    EXPECT_FALSE(driver.Visible(Offers(T::AUCTION_COUNTDOWN)));
    EXPECT_FALSE(auction->IsListeningRealtimeChanges());
}

TEST_F(PlayerDetailsAuctionTest, ABidUpdateOfAnotherPlayersAuctionLeavesTheListAsItIs)
{
    const Auction shown = RoomAuction("a1", "x1");
    const Auction other = RoomAuction("a2", "x2");
    Open(shown->Player, 6);
    auto bid = std::make_shared<AuctionBidModel>();
    bid->TeamId = "club-5";
    bid->Username = "Manager club-5";
    bid->HardCoins = 4;
    // The event names x2 while the popup shows x1. It is triggered directly, without the database,
    // and the following 0.2 s give a wrong update time to appear before the list is checked.
    Core::events->Trigger(EventSystems::SingleAuctionPlayer::AuctionPlayerBidUpdated{"x2", bid});
    app.Advance(0.2);
    EXPECT_TRUE(Bidders().empty());
}

TEST_F(PlayerDetailsAuctionTest, TheBiddersListRanksARaisedBidANewClubAndAFourthThatPushesOutTheLowest)
{
    auto bid = [](const char* team, int hard) {
        auto b = std::make_shared<AuctionBidModel>();
        b->TeamId = team;
        b->HardCoins = hard;
        return b;
    };
    auto root = platform::engine::GameObject::Create("Bidders");
    auto& list = root->AddComponent<PlayerDetailsBiddersList>();
    auto shown = [&] {
        std::vector<std::string> out;
        for (const auto& b : list.ShownBids()) out.push_back(b->TeamId + ":" + std::to_string(b->HardCoins));
        return out;
    };
    // From 7 and 5, B's raise to 8 replaces its 5 and moves it ahead of A. C's 6 takes the free
    // third place. D's 9 then goes to the top and pushes C out, because the list holds three.
    list.ConfigureInitialBidders({bid("A", 7), bid("B", 5)});
    list.SpawnNewBidder(bid("B", 8));
    EXPECT_THAT(shown(), ElementsAre("B:8", "A:7"));
    list.SpawnNewBidder(bid("C", 6));
    EXPECT_THAT(shown(), ElementsAre("B:8", "A:7", "C:6"));
    list.SpawnNewBidder(bid("D", 9));
    EXPECT_THAT(shown(), ElementsAre("D:9", "B:8", "A:7"));
}

} // namespace
