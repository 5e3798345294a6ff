/*
 * Covers the path from an auction room's JSON to its models, and the rules by which one player's
 * auction ranks bids, names a winner and settles its end. Accepted bids are held one per club, and
 * the user's local bid, kept apart, is merged in when the sorted list is asked for; the winner is
 * the first of that list. Once the end date has passed, updating the state turns that winner into
 * won or lost. The tests depend on shared state, namely the device clock, the user's club and the
 * room and focused auctions in Core::GameData, and later ones also record the events sent.
 */
#include "core/events/IGenericEventSystem.h"
#include "core/events/MarketEvents.h"
#include "core/locator/Core.h"
#include "market/auctions/AuctionBidModel.h"
#include "market/auctions/AuctionRoomDeserializer.h"
#include "market/auctions/AuctionRoomModel.h"
#include "market/auctions/SinglePlayerAuctionModel.h"
#include "platform/device/LocalClock.h"
#include "platform/json/DateTime.h"
#include "platform/json/Mapping.h"
#include "server/gamedata/GameData.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "support/RecordsFixture.h"

#include <fstream>
#include <gmock/gmock.h>
#include <optional>
#include <vector>

namespace {

using State = SinglePlayerAuctionModel::State;
using platform::json::ParseStatus;
using std::chrono::hours;

// A fixed local noon, so that results do not depend on when the tests run.
const DateTime NOW = DateTime{std::chrono::local_days{std::chrono::year{2026} / 3 / 14}} + hours{12};

// Makes a new object on each call, so two bids with equal values are still different pointers.
// Names and picture are left unset.
std::shared_ptr<AuctionBidModel> Bid(const std::string& team, int hard, float soft)
{
    auto bid = std::make_shared<AuctionBidModel>();
    bid->TeamId = team;
    bid->HardCoins = hard;
    bid->SoftCoins = soft;
    return bid;
}

// Fixes the two things an auction's answers depend on besides its own bids: the current time and
// the user's club.
class AuctionRecordsTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        // The checks for a finished auction read the time here, which lets a test place an end
        // date exactly on the boundary.
        platform::device::LocalClock::SetSource([] { return NOW; });
        // A new team for each test, because some tests change the id. Bids from "mine" are the
        // user's own.
        Core::GameData->Team = std::make_shared<TeamModel>();
        Core::GameData->Team->Id = "mine";
    }

    // An auction without bids or an end date. The price is the base to which the soft coins of a
    // bid are added for display.
    static std::shared_ptr<SinglePlayerAuctionModel> Auction(float price)
    {
        auto auction = std::make_shared<SinglePlayerAuctionModel>();
        auction->Player = std::make_shared<PlayerModel>();
        auction->Player->Id = "p1";
        auction->Player->SoftCoinPrice = price;
        return auction;
    }
};

TEST_F(AuctionRecordsTest, RoomFixturesMarkEveryPlayerAsAnAuctionPlayer)
{
    AuctionRoomDeserializer deserializer;
    // Each case gives a name, the text to read, the error text expected and the checks for the
    // resulting model, with nullptr where no model is expected.
    ExpectCases<AuctionRoomModel>(deserializer,
        {
            {"full answer", Fixture("auction_room.json"), "",
                [](const AuctionRoomModel& m) {
                    EXPECT_EQ(m.RoomId, "room-8");
                    EXPECT_EQ(platform::json::FormatDateTime(m.EndDate), "2026-03-14 20:00:00.000");
                    // Asserted rather than expected, because the lines below index the list.
                    ASSERT_EQ(m.Auctions.size(), 2u);
                    const auto& first = *m.Auctions[0];
                    EXPECT_EQ(first.IdBid, "bid-1");
                    ASSERT_TRUE(first.EndDate);
                    EXPECT_EQ(platform::json::FormatDateTime(*first.EndDate), "2026-03-14 19:30:00.000");
                    EXPECT_EQ(first.AuctionState, State::LIVE);
                    EXPECT_FLOAT_EQ(first.GetPlayerBaseSoftCoin(), 1.5f);
                    EXPECT_FALSE(m.Auctions[1]->EndDate);
                    EXPECT_EQ(m.Auctions[1]->AuctionState, State::WAITING);
                    for (const auto& a : m.Auctions) {
                        EXPECT_EQ(a->Player->ServerOrigin, PlayerModel::Origin::AUCTIONS);
                        EXPECT_TRUE(a->IsAuctionBidsListEmpty());
                    }
                }},
            {"empty room", With("auction_room.json", "auctions", "[]"), "",
                [](const AuctionRoomModel& m) { EXPECT_TRUE(m.Auctions.empty()); }},
            {"auction that does not fit is left out alone",
                With("auction_room.json", "auctions",
                    R"([{"id_bid":"x","player":7},{"id_bid":"y","player":{"id":"p"}}])"),
                "Error deserializing AuctionRoomModel: ",
                [](const AuctionRoomModel& m) {
                    // The first entry has a number where its player should be. That costs the room
                    // this one entry and reports an error, but the room itself and entry "y" are
                    // kept.
                    ASSERT_EQ(m.Auctions.size(), 1u);
                    EXPECT_EQ(m.Auctions[0]->IdBid, "y");
                }},
            {"wrong type", With("auction_room.json", "id_room", "[]"),
                "Error deserializing AuctionRoomModel: ", nullptr},
            {"bad date", With("auction_room.json", "end_date", R"("tonight")"),
                "Error deserializing AuctionRoomModel: ", nullptr},
            {"empty text", "", "Error deserializing AuctionRoomModel: json object is missing", nullptr},
        });

    // Mapping failures answer "no room"; the rest fail the parse, so the receiver keeps its room.
    const struct {
        const char* name;
        std::string text;
        ParseStatus status;
    } failures[] = {
        {"wrong type", With("auction_room.json", "id_room", "[]"), ParseStatus::MAPPING_ERROR},
        {"empty text", "", ParseStatus::MAPPING_ERROR},
        {"no auction list", With("auction_room.json", "auctions", ""), ParseStatus::PARSE_ERROR},
        {"null auction list", With("auction_room.json", "auctions", "null"), ParseStatus::PARSE_ERROR},
        {"auction without player", With("auction_room.json", "auctions", R"([{"id_bid":"x"}])"),
            ParseStatus::PARSE_ERROR},
        {"not JSON", R"({"auctions":[)", ParseStatus::PARSE_ERROR},
    };
    // How an auction entry is broken matters: a player of the wrong type drops just that entry, as
    // seen above, while an entry with no player at all fails the whole room with PARSE_ERROR. A
    // missing or null auction list does so too, unlike an empty one, which is a valid room.
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        const auto result = Read(deserializer, f.text);
        EXPECT_FALSE(result.model);
        EXPECT_EQ(result.status, f.status);
    }
    // The room inside is the valid fixture, so the failure comes from the list around it: this
    // deserializer does not read lists of rooms.
    const auto list = ReadList(deserializer, "[" + Fixture("auction_room.json") + "]");
    EXPECT_FALSE(list.model);
    EXPECT_EQ(list.status, ParseStatus::PARSE_ERROR);
}

TEST_F(AuctionRecordsTest, NextBidAddsTheIncreasesToTheHighestBid)
{
    // With no bids the increases start from zero: 0 + 1 hard coin, and 0 + 0.01 soft coins. The
    // displayed amount adds the player's price of 2.0, the incremental one leaves it out.
    const auto fresh = Auction(2.0f);
    EXPECT_EQ(fresh->GetNextBidHardCoin(), 1);
    EXPECT_FLOAT_EQ(fresh->GetNextBidSoftCoinToBeDisplayed(), 2.01f);
    EXPECT_FLOAT_EQ(fresh->GetNextIncrementalBidSoftCoin(), 0.01f);
    EXPECT_EQ(fresh->GetCurrentWinningBidHardCoin(), 0);

    // The same sums on top of a bid: 5 + 1 = 6 hard coins, 0.03 + 0.01 = 0.04 soft coins, and 2.0
    // + 0.04 = 2.04 for display.
    const auto bidOn = Auction(2.0f);
    bidOn->AddTutorialFakeBid(Bid("other", 5, 0.03f));
    EXPECT_EQ(bidOn->GetNextBidHardCoin(), 6);
    EXPECT_FLOAT_EQ(bidOn->GetNextBidSoftCoinToBeDisplayed(), 2.04f);
    EXPECT_FLOAT_EQ(bidOn->GetNextIncrementalBidSoftCoin(), 0.04f);
    EXPECT_TRUE(bidOn->IsTeamWiningTheAuction("other"));
    EXPECT_FALSE(bidOn->IsTeamWiningTheAuction("mine"));
}

TEST_F(AuctionRecordsTest, BidsRankByHardCoinsAloneAndTheLocalBidStandsInForTheUser)
{
    // A result of -1 puts the first bid ahead. Here 5 hard coins beat 4, even though the other bid
    // has 9 soft coins against none.
    EXPECT_EQ(AuctionBidModel::BidComparerHigherOfferFirst(*Bid("a", 5, 0), *Bid("b", 4, 9)), -1);
    EXPECT_EQ(AuctionBidModel::BidComparerHigherOfferFirst(*Bid("a", 4, 9), *Bid("b", 5, 0)), 1);
    // A tie in hard coins gives 1 although the first bid has more soft coins, so these do not
    // break the tie.
    EXPECT_EQ(AuctionBidModel::BidComparerHigherOfferFirst(*Bid("a", 5, 1), *Bid("b", 5, 0)), 1);
    EXPECT_EQ(AuctionBidModel::BidComparerLowerOfferFirst(*Bid("a", 4, 9), *Bid("b", 5, 0)), -1);
    EXPECT_EQ(AuctionBidModel::BidComparerLowerOfferFirst(*Bid("a", 5, 0), *Bid("b", 5, 0)), 1);

    const auto auction = Auction(1.0f);
    auction->AddTutorialFakeBid(Bid("rival", 3, 0));
    auction->AddTutorialFakeBid(Bid("rival", 2, 0.5f)); // lower: kept out
    auction->AddTutorialFakeBid(Bid("mine", 1, 0));
    auction->AddTutorialFakeBid(Bid("third", 2, 0.9f));
    // The user's club now has two offers, 1 accepted and 4 local. The list must still have one
    // entry for the club, and the higher offer takes it.
    const auto local = Bid("mine", 4, 0.2f);
    auction->AddUserLocalBid(local);

    const auto sorted = auction->GetAuctionBidsSorted();
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0]->TeamId, "mine");
    EXPECT_EQ(sorted[0]->HardCoins, 4);
    // The list is given a copy, so changing an entry in it leaves the stored local bid alone.
    EXPECT_NE(sorted[0], local) << "the list holds a copy of the local bid";
    EXPECT_EQ(sorted[1]->TeamId, "rival");
    EXPECT_EQ(sorted[1]->HardCoins, 3);
    EXPECT_EQ(sorted[2]->TeamId, "third");
    // In contrast to the sorted list, this hands out the stored local bid itself.
    EXPECT_EQ(auction->GetAuctionBidForCurrentUserTeam(), local);
    EXPECT_TRUE(auction->IsCurrentUserOnThisAuction());
    EXPECT_FALSE(Auction(1.0f)->IsCurrentUserOnThisAuction());
}

TEST_F(AuctionRecordsTest, TheWinningBidIsTheFirstOfTheSortedList)
{
    struct Offer {
        const char* team;
        int hard;
        float soft;
    };
    // The soft coins differ between all bids of a case, so they tell which of a club's bids won
    // where the club's id alone could not. With equal hard coins the club whose id sorts first
    // leads: "alpha" stays ahead of "mine", and "mine" is ahead of "zeta". Neither the order of
    // arrival nor being the local bid changes that.
    const struct {
        const char* name;
        std::vector<Offer> accepted;
        std::optional<Offer> local;
        const char* winner;
        float soft;
    } cases[] = {
        {"most coins", {{"a", 3, 0.1f}, {"b", 7, 0.2f}, {"c", 5, 0.3f}}, std::nullopt, "b", 0.2f},
        {"equal coins: the first club by key", {{"c", 5, 0.1f}, {"b", 5, 0.2f}, {"d", 2, 0.3f}}, std::nullopt, "b",
            0.2f},
        {"own local bid over its accepted one", {{"mine", 2, 0.1f}, {"rival", 3, 0.2f}}, Offer{"mine", 4, 0.5f}, "mine",
            0.5f},
        {"own accepted bid over the local one", {{"mine", 6, 0.1f}, {"rival", 3, 0.2f}}, Offer{"mine", 4, 0.5f}, "mine",
            0.1f},
        {"local bid not yet accepted, ahead", {{"rival", 3, 0.2f}}, Offer{"mine", 4, 0.5f}, "mine", 0.5f},
        {"local bid not yet accepted, behind", {{"rival", 5, 0.2f}}, Offer{"mine", 4, 0.5f}, "rival", 0.2f},
        {"local bid level with a club keyed before it", {{"alpha", 4, 0.2f}}, Offer{"mine", 4, 0.5f}, "alpha", 0.2f},
        {"local bid level with a club keyed after it", {{"zeta", 4, 0.2f}}, Offer{"mine", 4, 0.5f}, "mine", 0.5f},
        {"local bid alone", {}, Offer{"mine", 4, 0.5f}, "mine", 0.5f},
        // Bids arriving one by one: a club raising its own, catching up with a club keyed after it,
        // or offering less than it did.
        {"the leader raises its own bid", {{"a", 5, 0.1f}, {"b", 6, 0.2f}, {"a", 7, 0.3f}}, std::nullopt, "a", 0.3f},
        {"a club catches up with one keyed after it", {{"c", 5, 0.1f}, {"b", 3, 0.2f}, {"b", 5, 0.3f}}, std::nullopt,
            "b", 0.3f},
        {"a club catching up with one keyed before it stays behind", {{"a", 5, 0.1f}, {"b", 3, 0.2f}, {"b", 5, 0.3f}},
            std::nullopt, "a", 0.1f},
        {"a lower bid of the leader changes nothing", {{"a", 5, 0.1f}, {"b", 4, 0.2f}, {"a", 2, 0.3f}}, std::nullopt,
            "a", 0.1f},
        {"own accepted bid leads, the local one offers more", {{"mine", 6, 0.1f}, {"rival", 3, 0.2f}},
            Offer{"mine", 8, 0.5f}, "mine", 0.5f},
        {"own accepted bid behind, the local one level with the leader keyed after it",
            {{"mine", 2, 0.1f}, {"zeta", 4, 0.2f}}, Offer{"mine", 4, 0.5f}, "mine", 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto auction = Auction(1.0f);
        // The bids go in one by one in the order listed, which matters for a club that bids twice:
        // a higher bid replaces its earlier one, a lower one is ignored.
        for (const Offer& offer : c.accepted) auction->AddTutorialFakeBid(Bid(offer.team, offer.hard, offer.soft));
        if (c.local) auction->AddUserLocalBid(Bid(c.local->team, c.local->hard, c.local->soft));
        const auto sorted = auction->GetAuctionBidsSorted();
        // Stops here if the list is empty, since front() on an empty vector is undefined.
        ASSERT_FALSE(sorted.empty());
        EXPECT_EQ(sorted.front()->TeamId, c.winner);
        EXPECT_FLOAT_EQ(sorted.front()->SoftCoins, c.soft);
        EXPECT_TRUE(auction->IsTeamWiningTheAuction(c.winner));
        // The winner's getters must agree with the head of the sorted list, however each of them
        // finds its answer.
        EXPECT_EQ(auction->GetCurrentWinningBidHardCoin(), sorted.front()->HardCoins);
        EXPECT_FLOAT_EQ(auction->GetCurrentWinningBidSoftCoin(), c.soft);
    }
}

TEST_F(AuctionRecordsTest, TheUserIsOnAnAuctionOnceTheirClubHasABidThere)
{
    const auto auction = Auction(1.0f);
    EXPECT_FALSE(auction->IsCurrentUserOnThisAuction());
    auction->AddTutorialFakeBid(Bid("rival", 3, 0));
    EXPECT_FALSE(auction->IsCurrentUserOnThisAuction());
    auction->AddTutorialFakeBid(Bid("mine", 1, 0));
    EXPECT_TRUE(auction->IsCurrentUserOnThisAuction()) << "a club that joins after the last answer counts";
    // The bids stay as they are and just the user's club changes, so an answer remembered from the
    // previous call would be wrong here.
    Core::GameData->Team->Id = "elsewhere";
    EXPECT_FALSE(auction->IsCurrentUserOnThisAuction()) << "the answer follows the user's club";
    Core::GameData->Team->Id = "rival";
    EXPECT_TRUE(auction->IsCurrentUserOnThisAuction());
}

TEST_F(AuctionRecordsTest, BidsReadTheirDeclaredKeys)
{
    // Parses with the model's own Read function, so the keys in the texts below are the ones it
    // declares, including the one key written in a different style.
    const auto read = [](const std::string& text) {
        return platform::json::Parse<AuctionBidModel>(text, "AuctionBidModel", &AuctionBidModel::Read);
    };
    const auto bid = read(R"({"team_id":"t9","user_id":"us9","user_picture":"","user_name":"Ann","hard_coins":12,)"
                          R"("soft_coins":0.35,"BaseSoftCoinsForPlayer":2.5})");
    ASSERT_TRUE(bid.model);
    EXPECT_EQ(bid.model->TeamId, "t9");
    EXPECT_EQ(bid.model->UserId, "us9");
    EXPECT_EQ(bid.model->UserPicture, "");
    EXPECT_EQ(bid.model->Username, "Ann");
    EXPECT_EQ(bid.model->HardCoins, 12);
    EXPECT_FLOAT_EQ(bid.model->SoftCoins, 0.35f);
    EXPECT_FLOAT_EQ(bid.model->BaseSoftCoinsForPlayer, 2.5f);
    EXPECT_EQ(read(R"({"team_id":"t9","hard_coins":"many"})").status, ParseStatus::MAPPING_ERROR);
    // The number is valid JSON but larger than 2147483647, the most a 32-bit int can hold. It has
    // to be refused rather than wrapped into some other amount.
    EXPECT_EQ(read(R"({"team_id":"t9","hard_coins":3000000000})").status, ParseStatus::MAPPING_ERROR);
}

TEST_F(AuctionRecordsTest, BidEqualityCountsClubAndCoinsOnly)
{
    auto bid = Bid("a", 5, 0.25f);
    bid->Username = "Ann";
    auto clone = bid->Clone();
    EXPECT_NE(clone, bid);
    EXPECT_EQ(clone->Username, "Ann");
    // The clone now differs from the original in its picture, which equality must ignore.
    clone->UserPicture = "https://pictures.example.invalid/a.png";
    EXPECT_TRUE(bid->Equals(clone.get()));
    // Soft coins count for equality, although they play no part in ranking two bids.
    EXPECT_FALSE(bid->Equals(Bid("a", 5, 0.5f).get()));
    EXPECT_FALSE(bid->Equals(Bid("b", 5, 0.25f).get()));
    // Equals takes a raw pointer, so a missing bid can be passed and is simply unequal.
    EXPECT_FALSE(bid->Equals(nullptr));
}

TEST_F(AuctionRecordsTest, FinishedOnlyOnceTheEndDateHasPassed)
{
    // The end must lie strictly before now: at the very moment of the end date the auction is
    // still open, and one millisecond later it is finished. Without an end date it does not
    // finish.
    const struct {
        const char* name;
        std::optional<DateTime> end;
        bool finished;
    } cases[] = {
        {"no end date", std::nullopt, false},
        {"one millisecond ago", NOW - std::chrono::milliseconds{1}, true},
        {"right now", NOW, false},
        {"in an hour", NOW + hours{1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto auction = Auction(1.0f);
        auction->EndDate = c.end;
        EXPECT_EQ(auction->IsFinished(), c.finished);
        // A room's end date is not optional, so the case without one applies to the auction alone.
        // For the others both follow the same rule.
        if (c.end) {
            AuctionRoomModel room;
            room.EndDate = *c.end;
            EXPECT_EQ(room.IsFinished(), c.finished);
        }
    }
}

// Turns each event into a short text in seen, so that a test can compare which events were sent,
// with what content and in which order, in a single check.
class AuctionStateTest : public AuctionRecordsTest {
public:
    void OnUpdated(const EventSystems::SingleAuctionPlayer::AuctionPlayerUpdated& e)
    {
        // An update may come without an auction, so the pointer is tested before its id is read.
        seen.push_back(std::string("updated ") + (e.SinglePlayerAuction ? e.SinglePlayerAuction->IdBid : "none"));
    }
    void OnBid(const EventSystems::SingleAuctionPlayer::AuctionPlayerBidUpdated& e)
    {
        seen.push_back("bid " + e.PlayerId + " " + std::to_string(e.UpdatedBid->HardCoins));
    }
    void OnNotAccepted(const EventSystems::SingleAuctionPlayer::CurrentUserLastBidNotAccepted& e)
    {
        seen.push_back("not accepted " + e.PlayerId);
    }
    void OnRefresh(const EventSystems::SingleAuctionPlayer::RefreshAuctionRoomList&) { seen.push_back("refresh"); }

protected:
    void SetUp() override
    {
        AuctionRecordsTest::SetUp();
        // Each callback holds a pointer to this fixture, so no subscription may remain active
        // after the fixture is gone.
        Keep(Core::events->Subscribe(EventSystems::Callback<&AuctionStateTest::OnUpdated>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&AuctionStateTest::OnBid>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&AuctionStateTest::OnNotAccepted>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&AuctionStateTest::OnRefresh>(this)));
    }

    // Counts the lines of the analytics file that contain the quoted name, at most one per line.
    // The file is read from its start on every call, so the result is the total for the test so
    // far. If the file does not exist, reading fails at once and the count is 0.
    int PlayerPurchasesReported() const
    {
        int count = 0;
        std::ifstream in(StateFolder() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            count += line.find(R"("get_player")") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> seen;
};

TEST_F(AuctionStateTest, TheEndDecidesWonOrLostByTheHighestBidEveryTime)
{
    // An auction with no end date or with one still ahead is LIVE even when the user leads. Past
    // the end, the user's club wins if it has the highest bid, for which a local bid is enough;
    // otherwise, and also with no bids at all, the auction is LOST.
    const struct {
        const char* name;
        std::optional<DateTime> end;
        std::vector<std::shared_ptr<AuctionBidModel>> accepted;
        std::shared_ptr<AuctionBidModel> local;
        State expected;
    } cases[] = {
        {"no end date", std::nullopt, {Bid("mine", 3, 0)}, nullptr, State::LIVE},
        {"running", NOW + hours{1}, {Bid("mine", 3, 0)}, nullptr, State::LIVE},
        {"over, user leads", NOW - hours{1}, {Bid("rival", 2, 0), Bid("mine", 3, 0)}, nullptr, State::WON},
        {"over, only the local bid", NOW - hours{1}, {}, Bid("mine", 1, 0), State::WON},
        {"over, rival leads", NOW - hours{1}, {Bid("rival", 4, 0), Bid("mine", 3, 0)}, nullptr, State::LOST},
        {"over, no bids", NOW - hours{1}, {}, nullptr, State::LOST},
    };
    int won = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto auction = Auction(1.0f);
        // Starts from a state that no case expects, so a LIVE result proves that the update set
        // it.
        auction->AuctionState = State::WAITING;
        auction->EndDate = c.end;
        for (const auto& bid : c.accepted) auction->AddTutorialFakeBid(bid);
        if (c.local) auction->AddUserLocalBid(c.local);
        auction->UpdateState();
        EXPECT_EQ(auction->AuctionState, c.expected);
        won += c.expected == State::WON ? 1 : 0;
    }
    // Two cases are won, so two purchases are reported. The running and lost auctions must add
    // none.
    EXPECT_EQ(PlayerPurchasesReported(), won);

    // Updates one ended auction twice. The state is WON after the first call, and the second still
    // reports, which brings the total from 2 to 4.
    const auto over = Auction(1.0f);
    over->EndDate = NOW - hours{1};
    over->AddTutorialFakeBid(Bid("mine", 2, 0));
    over->UpdateState();
    over->UpdateState();
    EXPECT_EQ(PlayerPurchasesReported(), won + 2) << "each evaluation that finds the user leading reports";
}

TEST_F(AuctionStateTest, LeavingTheFocusedAuctionsPutsTheAuctionBackAtTheEndOfTheRoom)
{
    auto& store = *Core::GameData;
    store.CurrentAuctionRoom = std::make_shared<AuctionRoomModel>();
    store.CurrentAuctionRoom->Auctions.push_back(Auction(1.0f));
    // A different player from the focused one, so that the room does not already hold the auction
    // that is about to be put back.
    store.CurrentAuctionRoom->Auctions[0]->Player->Id = "other";
    const auto auction = Auction(1.0f);
    auction->IdBid = "bid-1";
    // Focused auctions are keyed by player id, here the "p1" that the helper gives its player.
    store.CurrentFocusedAuctions->emplace("p1", auction);

    // A new bid announces just the bid. The room list is not refreshed, because the auction has
    // not moved.
    auction->OnBidUpdated(Bid("rival", 4, 0));
    EXPECT_THAT(seen, testing::ElementsAre("bid p1 4")) << "a focused auction stays focused";

    seen.clear();
    // This takes the auction out of the focused ones and appends it to the room, behind the player
    // already there. The update for the auction is sent before the refresh of the list.
    auction->ForceRefreshBiddersList();
    EXPECT_THAT(seen, testing::ElementsAre("updated bid-1", "refresh"));
    EXPECT_TRUE(store.CurrentFocusedAuctions->empty());
    ASSERT_EQ(store.CurrentAuctionRoom->Auctions.size(), 2u);
    // Compares pointers: the room must receive the same auction object and not a copy, so that
    // bids already held by it are kept.
    EXPECT_EQ(store.CurrentAuctionRoom->Auctions[1], auction);

    // No longer focused: every notice refreshes the room list, and the auction is not added again.
    seen.clear();
    // The notice that the bid was not accepted comes last, after the same two events as before.
    auction->OnCurrentUserAcceptedBidLowerThanLocalBid();
    EXPECT_THAT(seen, testing::ElementsAre("updated bid-1", "refresh", "not accepted p1"));
    // The auction is already in the room, so going through the same steps again must not list it
    // twice.
    EXPECT_EQ(store.CurrentAuctionRoom->Auctions.size(), 2u);
}

} // namespace
