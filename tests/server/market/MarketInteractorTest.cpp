/*
 * Runs MarketInteractor and the market data receiver against a scripted server and checks what
 * each step leaves behind. A test sets up an auction, starts an action or hands over an answer,
 * and pumps the loop until the effect shows. It then compares the requests sent, the events in
 * `seen`, the stored list of players bid on, and the two places in Core::GameData where an auction
 * can be: the current room and the focused auctions. The tutorial tests take the same paths and
 * expect no API request.
 */
#include "MarketTestFixture.h"

#include "core/assets/StreamingAssetsLoader.h"
#include "core/settings/IConfiguration.h"
#include "market/economy/EconomyBalancePurchaseProxy.h"
#include "server/market/MarketDataReceiver.h"
#include "server/market/MarketInteractor.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Id = MarketInteractor::RequestId;

// Gives each test a fresh interactor and a callback that records its outcomes, on top of the
// market fixture's server, clock and event log.
class MarketInteractorTest : public MarketTestFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the manager's balance and the interactor built below rest
        // on the Core state it prepares.
        MarketTestFixture::SetUp();
        Core::GameData->Manager->HardCoinBalance = 10;
        // Its addresses are built from the configuration of this start-up.
        interactor = std::make_unique<MarketInteractor>();
    }

    // A missing room and an empty room both give an empty list, so a test that must tell them
    // apart checks CurrentAuctionRoom itself.
    std::vector<std::string> RoomIds() const
    {
        std::vector<std::string> ids;
        if (Core::GameData->CurrentAuctionRoom) {
            for (const auto& a : Core::GameData->CurrentAuctionRoom->Auctions) {
                ids.push_back(a->Player->Id);
            }
        }
        return ids;
    }

    // The keys are player ids, not auction ids: the auction made as "bid-9" for "p9" is found here
    // as "p9".
    std::vector<std::string> FocusedIds() const
    {
        std::vector<std::string> ids;
        for (const auto& [id, a] : *Core::GameData->CurrentFocusedAuctions) {
            ids.push_back(id);
        }
        return ids;
    }

    // Hands an answer straight to the receiver, without a request. It returns quietly when no
    // event comes within the pump's limit, so the caller has to check the result.
    void Receive(int id, const std::string& text)
    {
        // Counted before the call, so that an event raised inside OnDataModelUpdate also ends the
        // wait.
        const std::size_t before = seen.size();
        Core::DataReceiverPool->MarketDataReceiver->OnDataModelUpdate(id, text);
        PumpUntil([&] { return seen.size() > before; }, 200);
    }

    std::unique_ptr<MarketInteractor> interactor;
    RecordingCallback caller;
    platform::engine::LifeToken life;
    // Must stay below `caller` and `life`: members are initialised in the order they are declared,
    // and this one is built from both.
    CallbackRef<IInteractorCallback> callerRef{&caller, life};
};

// The bid names the player, never the auction; the close names the auction. A second bid asks
// only the rise over the own first bid.
TEST_F(MarketInteractorTest, BidAndCloseRequestsAndTheOptimisticBid)
{
    Core::GameData->CurrentAuctionRoom = std::make_shared<AuctionRoomModel>();
    // The auction's id and the player's id differ on purpose, so the "bid" parameter shows which
    // of the two was sent.
    const Auction auction = MakeAuction("bid-9", "p9");
    Core::GameData->CurrentAuctionRoom->Auctions.push_back(auction);
    interactor->StartInteracting();
    interactor->PlaceBid(auction, callerRef);
    ASSERT_TRUE(PumpUntil([&] { return caller.outcomes.size() == 1; }));

    auto requests = ApiRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].Param("req"), "MakeAuctionBid");
    EXPECT_EQ(requests[0].Param("team"), "club-1");
    EXPECT_EQ(requests[0].Param("bid"), "p9");
    EXPECT_EQ(requests[0].Param("tokens"), "1");
    EXPECT_THAT(caller.outcomes, ElementsAre("success"));
    EXPECT_THAT(FocusedIds(), ElementsAre("p9"));
    // The accepted bid moves the auction: it is now among the focused ones and no longer in the
    // room.
    EXPECT_TRUE(RoomIds().empty());
    EXPECT_THAT(Core::preferences->GetList(Preferences::PrefKey::AUCTION_PLAYERS_BIDDED), ElementsAre("p9"));
    // An entry reads "bid", player, club, hard coins. It is searched for rather than compared by
    // position, as other events may stand around it.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "bid p9 club-1 1"), seen.end());
    const auto local = auction->GetAuctionBidForCurrentUserTeam();
    ASSERT_TRUE(local);
    EXPECT_EQ(local->HardCoins, 1);
    EXPECT_FLOAT_EQ(local->SoftCoins, Core::configuration->GetAuctionBidSoftCoinIncrease());
    EXPECT_FLOAT_EQ(local->BaseSoftCoinsForPlayer, 1.5f);

    // 10 hard coins: the first bid holds 1, the second costs 2 and needs only the rise of 1.
    Core::GameData->Manager->HardCoinBalance = 2;
    interactor->PlaceBid(auction, callerRef);
    ASSERT_TRUE(PumpUntil([&] { return caller.outcomes.size() == 2; }));
    // The request carries the whole new bid of 2, not the rise of 1 over the first.
    EXPECT_EQ(ApiRequests().back().Param("tokens"), "2");

    interactor->ResolveSinglePlayerAuction(auction, callerRef);
    // The two bids were requests one and two, so the close is the third. This waits for the
    // request to go out, not for its outcome.
    ASSERT_TRUE(WaitForApiRequests(3));
    EXPECT_EQ(ApiRequests().back().Param("req"), "AuctionClose");
    EXPECT_EQ(ApiRequests().back().Param("bid"), "bid-9");
}

TEST_F(MarketInteractorTest, ARefusedBidRemovesTheOptimisticBidAtOnce)
{
    server.Answer("MakeAuctionBid", testsupport::FakeResponse::Json(FixtureText("auction_bid_refused.json")));
    Core::GameData->CurrentAuctionRoom = std::make_shared<AuctionRoomModel>();
    const Auction auction = MakeAuction("bid-9", "p9");
    Core::GameData->CurrentAuctionRoom->Auctions.push_back(auction);
    // Plays the part of the list row that placed the bid: on an error it takes the local bid back
    // itself, from inside the callback.
    struct Row : IInteractorCallback {
        Auction auction;
        std::vector<std::string> heard;
        void OnSuccess() override { heard.push_back("success"); }
        void OnError(std::optional<ApiError> error) override
        {
            // "none" marks an error that came without details, so it can't be mistaken for a
            // server text.
            heard.push_back(error ? error->ErrorString : "none");
            auction->RemoveLocalBidAfterServerError();
        }
    } row;
    row.auction = auction;
    interactor->StartInteracting();
    interactor->PlaceBid(auction, CallbackRef<IInteractorCallback>(&row, life));
    // Checked before the loop is pumped: the optimistic bid is in place as soon as PlaceBid
    // returns.
    EXPECT_TRUE(auction->IsCurrentUserOnThisAuction());
    ASSERT_TRUE(PumpUntil([&] { return !row.heard.empty(); }));
    EXPECT_THAT(row.heard, ElementsAre("The auction has ended"));
    EXPECT_FALSE(auction->GetAuctionBidForCurrentUserTeam());
    EXPECT_FALSE(auction->IsCurrentUserOnThisAuction());
    // After a refusal the auction is found in the room, whereas an accepted bid takes it out.
    EXPECT_THAT(RoomIds(), ElementsAre("p9"));
}

TEST_F(MarketInteractorTest, ClosingAnAuctionWithoutTheUserSendsNothingAndLoses)
{
    const Auction auction = MakeAuction("bid-9", "p9", 1);
    auction->StartListeningRealtimeChanges();
    // The auction's own timer leads to the end here; the test makes no call on the interactor.
    auction->RestartTimer();
    ASSERT_TRUE(Run(3.0, [&] { return auction->AuctionState == State::LOST; }));
    // Counts by address rather than by request name, so a call of another kind would show as well.
    EXPECT_EQ(server.RequestsFor("/src/api.php"), 0u);
}

TEST_F(MarketInteractorTest, TutorialBidSendsNothingButStillFocuses)
{
    // Set before the bid, because PlaceBid has to find the tutorial running to take the path
    // without a request.
    TutorialRunning();
    Core::GameData->CurrentAuctionRoom = std::make_shared<AuctionRoomModel>();
    const Auction auction = MakeAuction("bid-9", "p9");
    Core::GameData->CurrentAuctionRoom->Auctions.push_back(auction);
    interactor->PlaceBid(auction, callerRef);
    // The condition never holds, so the pump uses up its limit and a request sent late would still
    // be caught below.
    PumpUntil([] { return false; }, 20);
    EXPECT_TRUE(ApiRequests().empty());
    // A real bid stores the player's id in this list; the tutorial's bid must leave no trace in
    // the preferences.
    EXPECT_TRUE(Core::preferences->GetList(Preferences::PrefKey::AUCTION_PLAYERS_BIDDED).empty());
    EXPECT_THAT(FocusedIds(), ElementsAre("p9"));
    // Drops the events of placing the bid. The 3.5 seconds that follow pass the reconciliation,
    // due three seconds after the bid, so whatever is heard then comes from it.
    seen.clear();
    Run(3.5);
    EXPECT_TRUE(seen.empty()) << "the tutorial's own bid reconciles silently";
    EXPECT_TRUE(auction->GetAuctionBidForCurrentUserTeam()) << "it stands as accepted";
}

// The stored list finds the user's auctions again: they move to the focused auctions and listen;
// one focused already keeps its object; ids of players no longer in the room drop out.
TEST_F(MarketInteractorTest, RoomDownloadFocusesTheAuctionsTheUserBidOn)
{
    // One id for each case: "p72" has to be taken from the room, "gone" is in no auction, and
    // "p73" is focused before the answer arrives.
    Core::preferences->SetList(Preferences::PrefKey::AUCTION_PLAYERS_BIDDED, {"p72", "gone", "p73"});
    const Auction kept = MakeAuction("bid-73", "p73");
    (*Core::GameData->CurrentFocusedAuctions)["p73"] = kept;
    Receive(static_cast<int>(Id::GET_AUCTION), FixtureText("auction_room.json"));

    EXPECT_THAT(RoomIds(), ElementsAre("p71"));
    EXPECT_THAT(FocusedIds(), ElementsAre("p72", "p73"));
    // Compares the object, not its content: a replacement built from the answer would cut off
    // whoever still holds the old one.
    EXPECT_EQ(Core::GameData->CurrentFocusedAuctions->at("p73"), kept);
    EXPECT_TRUE(Core::GameData->CurrentFocusedAuctions->at("p72")->IsListeningRealtimeChanges());
    EXPECT_THAT(Core::preferences->GetList(Preferences::PrefKey::AUCTION_PLAYERS_BIDDED), ElementsAre("p72", "p73"));
    EXPECT_EQ(seen.back(), "room");

    // An answer without a list of auctions changes nothing; an empty one leaves no room.
    Receive(static_cast<int>(Id::GET_AUCTION), R"({"id_room":"x","end_date":"2024-01-02 10:00:00"})");
    EXPECT_THAT(RoomIds(), ElementsAre("p71"));
    Receive(static_cast<int>(Id::GET_AUCTION), "");
    // Needs its own check, as RoomIds would also be empty for a room without auctions.
    EXPECT_FALSE(Core::GameData->CurrentAuctionRoom);
    EXPECT_EQ(seen.back(), "room");
}

TEST_F(MarketInteractorTest, TutorialRoomEndsInTwoMinutesFiftyNineWithOneMadeUpBid)
{
    TutorialRunning();
    // The tutorial's room is read from the files shipped with the game, so the loader must exist
    // before FetchAuction is called.
    platform::engine::GameObject::Create("Assets")->AddComponent<StreamingAssetsLoader>();
    interactor->FetchAuction(callerRef);
    // Waits on the game data and not on the caller, which hears neither success nor error on this
    // path, as the last line checks.
    ASSERT_TRUE(PumpUntil([&] { return Core::GameData->CurrentAuctionRoom != nullptr; }));
    const auto& room = *Core::GameData->CurrentAuctionRoom;
    ASSERT_GE(room.Auctions.size(), 2u);
    // 2 × 60 + 59 = 179 seconds, measured from the server's time.
    EXPECT_EQ(room.EndDate - Core::dateUtils->GetServerNowTime(), std::chrono::seconds(179));
    EXPECT_THAT(Shown(*room.Auctions[0]), ElementsAre("fake_user_id:1"));
    EXPECT_EQ(room.Auctions[0]->GetAuctionBidsSorted()[0]->Username, "T. Lindqvist");
    EXPECT_TRUE(room.Auctions[1]->IsAuctionBidsListEmpty());
    for (const auto& a : room.Auctions) {
        EXPECT_EQ(a->EndDate, room.EndDate);
        // The shipped players read whole: each plays a position the game knows.
        ASSERT_TRUE(a->Player);
        EXPECT_THAT(a->Player->Positions, testing::Not(testing::IsEmpty())) << a->Player->Name;
        // UNDEFINED in the list would mean a position that was not recognised, which a check for a
        // non-empty list alone would let through.
        EXPECT_THAT(a->Player->Positions, testing::Not(testing::Contains(PlayerModel::PlayerPosition::UNDEFINED)))
            << a->Player->Name;
    }
    EXPECT_TRUE(ApiRequests().empty());
    EXPECT_TRUE(caller.outcomes.empty());
}

} // namespace
