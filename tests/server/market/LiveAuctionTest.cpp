#include "MarketTestFixture.h"

#include "platform/json/DateTime.h"
#include "support/LogAssertions.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class LiveAuctionTest : public MarketTestFixture {};

// The listener starts before the auction's node exists; several clubs then bid, out of order, a
// club raises with a new child, one child is changed to fewer coins and another club bids less
// than it had: the auction shows, once per club, each club's highest bid in the database.
TEST_F(LiveAuctionTest, ShowsExactlyWhatTheDatabaseHoldsFromSeveralWriters)
{
    const Auction auction = MakeAuction("a1", "p41");
    auction->StartListeningRealtimeChanges();
    ASSERT_TRUE(database.WaitForStreamsOpened(RealtimeDatabase::AuctionPath("a1"), 1));

    database.Set(BidPath("a1", "k1"), Bid("club-2", 3));
    ASSERT_TRUE(Until([&] { return Shown(*auction) == std::vector<std::string>{"club-2:3"}; }));

    database.Set(BidPath("a1", "k2"), Bid("club-3", 5));
    database.Set(BidPath("a1", "k3"), Bid("club-2", 7));
    database.Set(BidPath("a1", "k4"), Bid("club-4", 2));
    database.Set(BidPath("a1", "k1") + "/hard_coins", 1);
    database.Set(BidPath("a1", "k5"), Bid("club-3", 4));
    ASSERT_TRUE(Until([&] { return Shown(*auction).size() == 3 && Shown(*auction)[0] == "club-2:7"; }));
    PumpUntil([] { return false; }, 10);

    EXPECT_THAT(Shown(*auction), ElementsAre("club-2:7", "club-3:5", "club-4:2"));
    EXPECT_EQ(Shown(*auction), HeldByDatabase("a1"));
    EXPECT_FLOAT_EQ(auction->GetAuctionBidsSorted()[0]->BaseSoftCoinsForPlayer, 1.5f);
    EXPECT_EQ(auction->AuctionState, State::LIVE);
}

// A dropped stream reconnects; bids written meanwhile arrive once, and none is lost.
TEST_F(LiveAuctionTest, NoBidIsLostOrDoubledAcrossAStreamDrop)
{
    database.Set(BidPath("a1", "k1"), Bid("club-2", 3));
    database.Set(BidPath("a1", "k2"), Bid("club-3", 4));
    const Auction auction = MakeAuction("a1", "p41");
    auction->StartListeningRealtimeChanges();
    ASSERT_TRUE(Until([&] { return Shown(*auction).size() == 2; }));

    database.DropStreams();
    database.Set(BidPath("a1", "k3"), Bid("club-4", 6));
    database.Set(BidPath("a1", "k1") + "/hard_coins", 8);
    // The clock moves past the reconnection's backoff while the new stream's answer comes in.
    ASSERT_TRUE(PumpUntil([&] {
        Run(0.1);
        return Shown(*auction) == HeldByDatabase("a1") && Shown(*auction).size() == 3;
    }));
    database.Set(BidPath("a1", "k4"), Bid("club-3", 9));
    ASSERT_TRUE(Until([&] { return Shown(*auction) == HeldByDatabase("a1") && Shown(*auction)[0] == "club-3:9"; }));

    EXPECT_THAT(Shown(*auction), ElementsAre("club-3:9", "club-2:8", "club-4:6"));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "bid p41 club-4 6"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "bid p41 club-3 9"), 1);
}

// Bids no server writes are dropped one by one with a warning; the good ones around them, and
// those that come later, still count.
TEST_F(LiveAuctionTest, HostileBidsAreDroppedOneByOne)
{
    nlohmann::json bids = nlohmann::json::object();
    bids["good"] = Bid("club-2", 3);
    bids["wrong_type"] = Bid("club-3", 9);
    bids["wrong_type"]["hard_coins"] = "nine";
    bids["negative"] = Bid("club-4", -5);
    bids["negative_soft"] = Bid("club-5", 4, -1.0);
    bids["no_team"] = Bid("club-6", 9);
    bids["no_team"].erase("team_id");
    bids["no_coins"] = Bid("club-7", 9);
    bids["no_coins"].erase("hard_coins");
    bids["huge_name"] = Bid("club-8", 9);
    bids["huge_name"]["user_name"] = std::string(10 << 20, 'x');
    bids["not_an_object"] = "club-9";
    for (int i = 0; i < 10000; ++i) {
        bids["many" + std::to_string(i)] = Bid("many-" + std::to_string(i % 50), 1 + i % 2);
    }
    database.Set(RealtimeDatabase::AuctionBidsPath("a1"), bids);
    testing::internal::CaptureStderr();
    const Auction auction = MakeAuction("a1", "p41");
    auction->StartListeningRealtimeChanges();
    ASSERT_TRUE(Until([&] { return Shown(*auction).size() == 51; }));
    database.Set(BidPath("a1", "late"), Bid("club-10", 12));
    ASSERT_TRUE(Until([&] { return Shown(*auction).front() == "club-10:12"; }));
    PumpUntil([] { return false; }, 10);
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(Shown(*auction)[1], "club-2:3");
    EXPECT_EQ(Shown(*auction)[2], "many-1:2");
    EXPECT_EQ(Shown(*auction).size(), 52u);
    for (const char* key :
        {"wrong_type", "negative", "negative_soft", "no_team", "no_coins", "huge_name", "not_an_object"}) {
        EXPECT_TRUE(LoggedOutsideProduction(log, std::string("Dropping bid ") + key)) << key;
    }
    EXPECT_LT(log.size(), std::size_t{1} << 20) << "a hostile text reached the log";
}

// The echo of the user's own bid is not reported again; the accepted bid replaces the local one
// three seconds after the bid, and a lower acceptance is told.
TEST_F(LiveAuctionTest, ReconciliationThreeSecondsAfterTheLastOwnBid)
{
    struct Case {
        const char* name;
        // The own bid the server accepted (0: none), and whether another club bid.
        int accepted;
        bool otherClub;
        std::vector<std::string> heard;
        std::string shownOwn;
    };
    const std::vector<Case> cases{
        {"accepted less", 7, false, {"not accepted p41", "bid p41 club-1 7"}, "club-1:7"},
        {"accepted as bid", 8, false, {}, "club-1:8"},
        {"accepted more", 9, false, {"bid p41 club-1 9"}, "club-1:9"},
        {"not accepted, others bid", 0, true, {"auction LIVE"}, ""},
        {"nothing accepted", 0, false, {"auction LIVE"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Auction auction = MakeAuction(std::string("r-") + c.name, "p41");
        (*Core::GameData->CurrentFocusedAuctions)["p41"] = auction;
        auto own = std::make_shared<AuctionBidModel>();
        own->TeamId = "club-1";
        own->HardCoins = 8;
        auction->AddUserLocalBid(own);
        Run(2.0);
        // A second own bid postpones the reconciliation.
        auction->AddUserLocalBid(own);
        if (c.accepted > 0) {
            auto bid = std::make_shared<AuctionBidModel>(*own);
            bid->HardCoins = c.accepted;
            auction->AddTutorialFakeBid(bid);
        }
        if (c.otherClub) {
            auto bid = std::make_shared<AuctionBidModel>();
            bid->TeamId = "club-2";
            bid->HardCoins = 5;
            auction->AddTutorialFakeBid(bid);
        }
        seen.clear();
        Run(2.5);
        EXPECT_TRUE(seen.empty());
        Run(0.6);
        EXPECT_EQ(seen, c.heard);
        const auto mine = auction->GetAuctionBidForCurrentUserTeam();
        EXPECT_EQ(mine ? mine->TeamId + ":" + std::to_string(mine->HardCoins) : "", c.shownOwn);
        seen.clear();
    }
}

// The end date comes from the database; one second after the end the close is sent, and an
// end date that has passed already settles the auction at once without a close.
TEST_F(LiveAuctionTest, EndDateListenerDrivesTheEndTimerAndTheClose)
{
    server.Answer("AuctionClose",
        testsupport::FakeResponse::Json(R"({"player":{"id":"p41","uid":"u-41",)"
                                        R"("name":"Won, Player","quality":70}})"));
    const Auction auction = MakeAuction("a1", "p41");
    auction->EndDate.reset();
    const auto end = Core::dateUtils->GetServerNowTime() + std::chrono::seconds(5);
    database.Set(RealtimeDatabase::AuctionEndDatePath("a1"), platform::json::FormatDateTime(end));
    database.Set(BidPath("a1", "mine"), Bid("club-1", 1));
    auction->StartListeningRealtimeChanges();
    ASSERT_TRUE(Until([&] { return auction->EndDate.has_value() && auction->IsTimerPlaying(); }));
    ASSERT_TRUE(Until([&] { return Shown(*auction) == std::vector<std::string>{"club-1:1"}; }));

    EXPECT_FALSE(Run(4.5, [&] { return auction->AuctionState == State::WAITING; }));
    EXPECT_TRUE(Run(1.0, [&] { return auction->AuctionState == State::WAITING; }));
    EXPECT_EQ(server.RequestsFor("/src/api.php"), 0u);
    Run(1.0);
    ASSERT_TRUE(PumpUntil([&] { return auction->AuctionState == State::WON; }));
    ASSERT_TRUE(PumpUntil([&] { return SquadIds().size() == 4; }));

    const auto requests = ApiRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_THAT(requests[0].target, testing::HasSubstr("req=AuctionClose&team=club-1&bid=a1"));
    EXPECT_EQ(SquadIds().back(), "p41");
    EXPECT_FALSE(auction->IsListeningRealtimeChanges());

    // Already over when first heard: settled at once, nothing sent.
    const Auction late = MakeAuction("a2", "p42");
    database.Set(RealtimeDatabase::AuctionEndDatePath("a2"),
        platform::json::FormatDateTime(Core::dateUtils->GetServerNowTime() - std::chrono::seconds(30)));
    late->StartListeningRealtimeChanges();
    ASSERT_TRUE(Until([&] { return late->AuctionState == State::LOST; }));
    Run(2.0);
    EXPECT_FALSE(late->IsTimerPlaying());
    EXPECT_EQ(ApiRequests().size(), 1u);
}

// The bad value raises nothing; the good one written after it is then heard alone.
TEST_F(LiveAuctionTest, UnreadableEndDateIsLoggedAndChangesNothing)
{
    const Auction auction = MakeAuction("a1", "p41");
    const auto before = auction->EndDate;
    const std::string path = RealtimeDatabase::AuctionEndDatePath("a1");
    database.Set(path, "the day after tomorrow");
    testing::internal::CaptureStderr();
    auction->StartListeningRealtimeChanges();
    // Another listener of the same stream tells when the bad value has been delivered.
    bool delivered = false;
    const auto owner = std::make_shared<int>(0);
    Core::realtimeDatabase->ListenValue(path, owner, [&](const SinglePlayerAuctionBidList::Snapshot& value) {
        delivered = delivered || (value && value->GetRawJsonValue() == "\"the day after tomorrow\"");
    });
    ASSERT_TRUE(Until([&] { return delivered; }));
    EXPECT_EQ(auction->EndDate, before);
    const auto later = Core::dateUtils->GetServerNowTime() + std::chrono::hours(2);
    database.Set(path, platform::json::FormatDateTime(later));
    ASSERT_TRUE(Until([&] { return auction->EndDate == later; }));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(LoggedOutsideProduction(log, "[SinglePlayerAuctionModel] Error parsing end date value: "));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "auction LIVE"), 1);
    EXPECT_EQ(auction->AuctionState, State::LIVE);
}

} // namespace
