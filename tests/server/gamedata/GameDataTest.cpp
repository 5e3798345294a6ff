/*
 * Checks the lookups, sums and updates that GameData performs on the squad and on the player
 * auctions. The shared fixture pins the local clock, takes the store out of Core and gives it a
 * team with the id "mine" and no players. Tests hang players, auctions and bids on that store
 * through small helpers, call it and compare the answers, often by pointer so that two entries
 * with the same id can be told apart. Two derived fixtures also subscribe to the event system and
 * record what the store announces while it works.
 */
#include "server/gamedata/GameData.h"
#include "club/secondcoach/SecondCoachLevels.h"
#include "club/sponsors/SponsorsOffer.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/MarketEvents.h"
#include "core/locator/Core.h"
#include "market/auctions/AuctionBidModel.h"
#include "market/auctions/AuctionRoomModel.h"
#include "market/auctions/SinglePlayerAuctionModel.h"
#include "platform/device/LocalClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/Random.h"
#include "server/manager/FollowingUsers.h"
#include "squad/models/ClubImageCustomizationModel.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "support/CoreFixture.h"

#include <gmock/gmock.h>
#include <set>

namespace {

using Position = PlayerModel::PlayerPosition;
using State = SinglePlayerAuctionModel::State;
using std::chrono::hours;

// Auctions below end one hour before or after this moment, so a fixed value keeps running and past
// ones apart whenever the tests run.
const DateTime NOW = DateTime{std::chrono::local_days{std::chrono::year{2026} / 3 / 14}} + hours{12};

class GameDataTest : public CoreFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the store pointer below is taken from Core after the
        // base has finished with it.
        CoreFixture::SetUp();
        platform::device::LocalClock::SetSource([] { return NOW; });
        store = Core::GameData.get();
        store->Team = std::make_shared<TeamModel>();
        // Bids carrying this team id count as the user's own in the auction tests, while those of
        // "rival" do not.
        store->Team->Id = "mine";
    }

    // Appends to the squad, so the order of the calls is the squad order that the first-match
    // tests rely on. The returned pointer is the object in the squad itself, and changing it
    // afterwards changes what the store sees. The unique id is derived from the id: "p1" gets
    // "u-p1".
    std::shared_ptr<PlayerModel> Add(const std::string& id, Position position = Position::GK)
    {
        auto player = std::make_shared<PlayerModel>();
        player->Id = id;
        player->Uid = "u-" + id;
        player->CurrentPositionInField = position;
        player->ContractExpireYears = 2;
        store->Team->Players.push_back(player);
        return player;
    }

    // The auction gets a player object of its own that carries only the id, not one of the squad.
    // End date and state stay at the model's defaults until a test sets them.
    static std::shared_ptr<SinglePlayerAuctionModel> Auction(const std::string& playerId)
    {
        auto auction = std::make_shared<SinglePlayerAuctionModel>();
        auction->Player = std::make_shared<PlayerModel>();
        auction->Player->Id = playerId;
        return auction;
    }

    static std::shared_ptr<AuctionBidModel> Bid(const std::string& team, int hard, float soft)
    {
        auto bid = std::make_shared<AuctionBidModel>();
        bid->TeamId = team;
        bid->HardCoins = hard;
        bid->SoftCoins = soft;
        return bid;
    }

    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<PlayerModel>>& players)
    {
        std::vector<std::string> ids;
        for (const auto& p : players) ids.push_back(p ? p->Id : "(none)");
        // A null entry turns into "(none)", so a failed comparison shows the gap instead of
        // crashing on it.
        return ids;
    }

    // An own bid starts its reconciliation timer on the engine's clock.
    platform::engine::Application app;
    // Does not own the store. It is valid only while Core keeps the same GameData, so the test
    // that resets Core goes through Core::GameData instead.
    GameData* store = nullptr;
};

TEST_F(GameDataTest, AFreshStoreHoldsOnlyItsFiveCollections)
{
    // Holding the old store keeps it alive across the reset. The new one therefore cannot land at
    // the same address, which gives the inequality below its meaning.
    const std::shared_ptr<GameData> first = Core::GameData;
    // The entry goes into the old store only, so an empty map after the reset proves that the two
    // stores share no map.
    first->CurrentFocusedAuctions->emplace("p1", Auction("p1"));
    Core::ResetCore();
    const GameData& fresh = *Core::GameData;
    EXPECT_NE(Core::GameData, first);
    ASSERT_TRUE(fresh.CurrentFocusedAuctions);
    EXPECT_TRUE(fresh.CurrentFocusedAuctions->empty());
    EXPECT_TRUE(fresh.SecondCoachLevels);
    ASSERT_TRUE(fresh.SponsorsOffer);
    ASSERT_TRUE(fresh.followingUsers);
    EXPECT_TRUE(fresh.followingUsers->followings.empty());
    ASSERT_TRUE(fresh.AvailableFriendlyTours);
    EXPECT_TRUE(fresh.AvailableFriendlyTours->empty());
    // A single filled member makes the whole chain true and the test fail, without telling which
    // member it was.
    EXPECT_FALSE(fresh.Team || fresh.PlayerRecoveries || fresh.Manager || fresh.User || fresh.SecondCoach
        || fresh.SecondCoachesOffer || fresh.Shop || fresh.Stadium || fresh.PromisesOffer || fresh.LiveMatchState
        || fresh.CurrentAuctionRoom || fresh.CurrentScouting || fresh.DailyRewards || fresh.SpecialOffer
        || fresh.DailyPlayerOffer || fresh.SpecialPlayerOffer || fresh.InboxNotifications
        || fresh.ClubImageJerseyCustomizations || fresh.ClubImageCrestCustomizations || fresh.CustomizationColorPalette
        || fresh.SeasonStatus || fresh.nextOpponentTeam || fresh.CurrentlyDisplayingFriendlyTour);
}

TEST_F(GameDataTest, LookUpsTakeTheFirstMatchInSquadOrder)
{
    const auto first = Add("p1");
    // The twin shares its id with the first player but gets its own unique id, which makes it
    // reachable only through GetPlayerByUniqueId.
    const auto twin = Add("p1");
    twin->Uid = "u-twin";
    const auto tutorial = Add("p3", Position::TUTORIAL_AUCTION);
    Add("p4", Position::TUTORIAL_AUCTION);

    EXPECT_EQ(store->GetPlayerById("p1"), first);
    // Ids are compared with regard to case, so "P1" does not find "p1".
    EXPECT_EQ(store->GetPlayerById("P1"), nullptr);
    EXPECT_EQ(store->GetPlayerById("p9"), nullptr);
    EXPECT_EQ(store->GetPlayerByUniqueId("u-twin"), twin);
    EXPECT_EQ(store->GetPlayerByUniqueId("u-p9"), nullptr);
    EXPECT_EQ(store->GetTutorialAuctionPlayer(), tutorial);

    // With no team in the store, lookups answer null, the clone list is empty and nobody counts as
    // unavailable.
    store->Team.reset();
    EXPECT_EQ(store->GetPlayerById("p1"), nullptr);
    EXPECT_EQ(store->GetTutorialAuctionPlayer(), nullptr);
    EXPECT_TRUE(store->ClonePlayersList().empty());
    EXPECT_FALSE(store->TeamHasPlayersUnavailableForNextMatchInField());
}

TEST_F(GameDataTest, TeamRolesFindTheFirstHolderOfTheirOwnFlag)
{
    // A player without any role stands first, so a lookup that ignored the flags would return this
    // one.
    Add("none");
    Add("captain")->Captain = 1;
    Add("second captain")->Captain = 1;
    Add("free kicks")->FreeKickShooter = 1;
    Add("corners")->FreeKickCorner = 1;
    Add("penalties")->PenaltyShooter = 1;
    Add("flag two")->Captain = 2;

    // A null expectation means that no player may be found. The value 9 is cast to the enum to
    // show that a number other than the roles above also ends in null.
    const struct {
        TeamRole role;
        const char* expected;
    } cases[] = {
        {TeamRole::CAPTAIN, "captain"},
        {TeamRole::FREE_KICK_SHOOTER, "free kicks"},
        {TeamRole::CORNER_SHOOTER, "corners"},
        {TeamRole::PENALTY_SHOOTER, "penalties"},
        {TeamRole::UNDEFINED, nullptr},
        {static_cast<TeamRole>(9), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.role));
        const auto found = store->GetPlayerByTeamRole(c.role);
        if (c.expected) {
            ASSERT_TRUE(found);
            EXPECT_EQ(found->Id, c.expected);
        } else {
            EXPECT_EQ(found, nullptr);
        }
    }
}

TEST_F(GameDataTest, PatternLookUpsFallBackToTheFirstPattern)
{
    // Gives each id a model of its own, even a repeated one. With "j2" in the list twice,
    // comparing against element 1 by pointer pins the first of the two.
    auto make = [](std::initializer_list<const char*> ids) {
        auto list = std::make_shared<std::vector<std::shared_ptr<ClubImageCustomizationModel>>>();
        for (const char* id : ids) {
            list->push_back(std::make_shared<ClubImageCustomizationModel>());
            list->back()->Id = id;
        }
        return list;
    };
    store->ClubImageJerseyCustomizations = make({"j1", "j2", "j2"});
    store->ClubImageCrestCustomizations = make({"c1", "c2"});

    EXPECT_EQ(store->GetCustomizationJerseyById("j2"), (*store->ClubImageJerseyCustomizations)[1]);
    EXPECT_EQ(store->GetCustomizationJerseyById("J2"), store->ClubImageJerseyCustomizations->front());
    // "c2" exists only among the crests. The jersey lookup must not find it there and falls back
    // to "j1".
    EXPECT_EQ(store->GetCustomizationJerseyById("c2"), store->ClubImageJerseyCustomizations->front());
    EXPECT_EQ(store->GetCustomizationCrestById("c2"), (*store->ClubImageCrestCustomizations)[1]);
    EXPECT_EQ(store->GetCustomizationCrestById(""), store->ClubImageCrestCustomizations->front());

    // An empty list and a missing list both give null, because there is no first pattern to fall
    // back to.
    store->ClubImageJerseyCustomizations = make({});
    store->ClubImageCrestCustomizations.reset();
    EXPECT_EQ(store->GetCustomizationJerseyById("j1"), nullptr);
    EXPECT_EQ(store->GetCustomizationCrestById("c1"), nullptr);
}

TEST_F(GameDataTest, RandomPlayerIsAnyCandidateElseTheFirstOfTheSquad)
{
    Add("keeper", Position::GK);
    Add("left", Position::ST);
    Add("bench", Position::BENCH);
    Add("right", Position::ST);
    Add("centre", Position::AMC);
    const std::vector<Position> attack{Position::ST, Position::AMC};

    // The seed makes the draws repeatable. With even odds among three candidates, the chance that
    // 200 draws miss one of them is about 3 * (2/3)^200, which is practically zero, so the set
    // should hold all three.
    platform::engine::Random::Seed(11);
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) {
        drawn.insert(store->GetRandomPlayerInPositions(attack)->Id);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"left", "right", "centre"}));

    // Ids to leave out are passed by pointer and may be omitted. Without "left" and "centre", only
    // "right" remains, so all 50 draws must agree.
    const std::vector<std::string> leaveOut{"left", "centre"};
    drawn.clear();
    for (int i = 0; i < 50; ++i) {
        drawn.insert(store->GetRandomPlayerInPositions(attack, &leaveOut)->Id);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"right"}));

    // Once no candidate is left, the first player of the squad is returned whatever his position:
    // "keeper" plays as GK, which was not asked for. The same happens for a position nobody holds
    // and for an empty list of positions.
    const std::vector<std::string> everyone{"left", "right", "centre"};
    EXPECT_EQ(store->GetRandomPlayerInPositions(attack, &everyone)->Id, "keeper");
    EXPECT_EQ(store->GetRandomPlayerInPositions({Position::DC})->Id, "keeper");
    EXPECT_EQ(store->GetRandomPlayerInPositions({})->Id, "keeper");

    // The fallback needs a first player, so an empty squad gives null, just as a missing team
    // does.
    store->Team->Players.clear();
    EXPECT_EQ(store->GetRandomPlayerInPositions(attack), nullptr);
    store->Team.reset();
    EXPECT_EQ(store->GetRandomPlayerInPositions(attack), nullptr);
}

TEST_F(GameDataTest, OnlyPlayersOnThePitchCountAsUnavailable)
{
    // An injury counts unless the player is on the bench or not called. UNDEFINED and
    // TUTORIAL_AUCTION are not exempt, so injured players there count too.
    const struct {
        const char* name;
        Position position;
        bool injured;
        bool unavailable;
    } cases[] = {
        {"injured on the bench", Position::BENCH, true, false},
        {"injured and not called", Position::NOT_CALLED, true, false},
        {"injured without a position", Position::UNDEFINED, true, true},
        {"injured in the tutorial auction", Position::TUTORIAL_AUCTION, true, true},
        {"injured striker", Position::ST, true, true},
        {"fit striker", Position::ST, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The squad is rebuilt for each case; otherwise an injured player of an earlier row would
        // still be there when the fit striker is checked.
        store->Team->Players.clear();
        Add("fit", Position::GK);
        Add("other", c.position)->PendingInjuryDays = c.injured ? 3 : 0;
        EXPECT_EQ(store->TeamHasPlayersUnavailableForNextMatchInField(), c.unavailable);
    }
}

TEST_F(GameDataTest, WagesAndClonesWalkTheSquadWithoutTouchingIt)
{
    Add("a")->Wage = 0.1f;
    Add("b")->Wage = 0.2f;
    Add("c")->Wage = 0.7f;
    // The comparison is exact, and float addition rounds differently in another order, so the
    // store has to arrive at the same float as adding from left to right in squad order.
    EXPECT_EQ(store->GetTotalPlayerWages(), 0.1f + 0.2f + 0.7f);

    const auto clones = store->ClonePlayersList();
    EXPECT_THAT(Ids(clones), testing::ElementsAre("a", "b", "c"));
    for (std::size_t i = 0; i < clones.size(); ++i) {
        // Clones must be objects of their own, not further pointers to the squad's players.
        EXPECT_NE(clones[i], store->Team->Players[i]);
    }
    clones[0]->Wage = 9;
    EXPECT_FLOAT_EQ(store->Team->Players[0]->Wage, 0.1f);
}

class LiveMatchMarks : public GameDataTest {
public:
    // The handler is public because each test body is a class derived from this fixture, and C++
    // does not let it form &LiveMatchMarks::OnPlayer from a protected member.
    void OnPlayer(const EventSystems::DataReceived::PlayerDataReceived& received)
    {
        // Reads the mark at the moment of the event. Had the store announced "b" before clearing
        // it, the entry would be "b marked" and the list check would fail.
        seen.push_back(received.Player->Id + (received.Player->OneYellowCardAwayToBeBanned ? " marked" : ""));
    }

protected:
    std::vector<std::string> seen;
};

TEST_F(LiveMatchMarks, EachMarkedPlayerIsClearedThenAnnouncedInSquadOrder)
{
    // Subscribing before the first call makes the empty list below mean that nothing was sent, not
    // that nobody was listening.
    Keep(Core::events->Subscribe(EventSystems::Callback<&LiveMatchMarks::OnPlayer>(this)));
    Add("a");
    store->PreparePlayersForLiveMatch();
    EXPECT_THAT(seen, testing::IsEmpty());

    Add("b")->OneYellowCardAwayToBeBanned = true;
    Add("c")->OneYellowCardAwayToBeBanned = true;
    Add("d");
    Add("e")->OneYellowCardAwayToBeBanned = true;
    store->PreparePlayersForLiveMatch();
    EXPECT_THAT(seen, testing::ElementsAre("b", "c", "e"));
    // The first run cleared the marks, so a second one finds nobody to announce and the count
    // stays at 3.
    store->PreparePlayersForLiveMatch();
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(GameDataTest, CommittedCoinsCountOwnBidsOfRunningAndWaitingAuctions)
{
    EXPECT_EQ(store->GetCompromisedEconomyInCurrentPlayerAuctions().HardCoins, 0);
    EXPECT_EQ(store->GetCompromisedEconomyInCurrentPlayerAuctions().SoftCoins, 0.0f);

    // An auction counts when it has no end date, ends after NOW or is WAITING, and the user has a
    // bid in it. That leaves the first three rows: 3 + 5 + 7 = 15 hard coins and 0.25 + 0.5 + 1.0
    // = 1.75 soft coins. The past rows carry 100 each, so one counted by mistake stands out.
    const struct {
        const char* player;
        std::optional<DateTime> end;
        State state;
        int ownHard;
        float ownSoft;
    } auctions[] = {
        {"running", NOW + hours{1}, State::LIVE, 3, 0.25f},
        {"no end date", std::nullopt, State::LIVE, 5, 0.5f},
        {"past but waiting", NOW - hours{1}, State::WAITING, 7, 1.0f},
        {"past and won", NOW - hours{1}, State::WON, 100, 10.0f},
        {"past and lost", NOW - hours{1}, State::LOST, 100, 10.0f},
        {"past and still live", NOW - hours{1}, State::LIVE, 100, 10.0f},
        {"running without own bid", NOW + hours{1}, State::LIVE, 0, 0},
    };
    for (const auto& a : auctions) {
        auto auction = Auction(a.player);
        auction->EndDate = a.end;
        auction->AuctionState = a.state;
        // Every auction also holds a larger bid of another club, which must not enter the sum.
        auction->AddTutorialFakeBid(Bid("rival", 50, 5.0f));
        if (a.ownHard > 0) {
            auction->AddUserLocalBid(Bid("mine", a.ownHard, a.ownSoft));
        }
        store->CurrentFocusedAuctions->emplace(a.player, auction);
    }
    const CompromisedEconomyModel compromised = store->GetCompromisedEconomyInCurrentPlayerAuctions();
    EXPECT_EQ(compromised.HardCoins, 3 + 5 + 7);
    EXPECT_FLOAT_EQ(compromised.SoftCoins, 1.75f);
    // Adding up only reads the map: past auctions are skipped, not removed.
    EXPECT_EQ(store->CurrentFocusedAuctions->size(), 7u);
}

TEST_F(GameDataTest, TheUsersBidIsTheOwnClubsEntryOfTheSortedBids)
{
    EXPECT_EQ(store->GetCurrentUserBidForAuction(nullptr), nullptr);
    const auto auction = Auction("p1");
    EXPECT_EQ(store->GetCurrentUserBidForAuction(auction), nullptr);
    auction->AddTutorialFakeBid(Bid("rival", 4, 0));
    EXPECT_EQ(store->GetCurrentUserBidForAuction(auction), nullptr);
    const auto own = Bid("mine", 2, 0.5f);
    // The own bid goes in by the same call as the rival's and is still found, so the match rests
    // on the team id and not on how the bid was added.
    auction->AddTutorialFakeBid(own);
    EXPECT_EQ(store->GetCurrentUserBidForAuction(auction), own);
    // After a second own bid the answer has to be the newer one with 6 hard coins, not the earlier
    // one with 2.
    auction->AddUserLocalBid(Bid("mine", 6, 0.1f));
    const auto current = store->GetCurrentUserBidForAuction(auction);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->HardCoins, 6);
}

class FocusedAuctions : public GameDataTest {
protected:
    void SetUp() override
    {
        // The base has to run first because it sets the store pointer used below.
        GameDataTest::SetUp();
        Keep(Core::events->Subscribe(EventSystems::Callback<&FocusedAuctions::OnAuctions>(this)));
        store->CurrentAuctionRoom = std::make_shared<AuctionRoomModel>();
        // "p1" appears twice and not side by side, so removing only the first match would leave
        // one behind.
        for (const char* id : {"p1", "p2", "p1", "p3"}) {
            store->CurrentAuctionRoom->Auctions.push_back(Auction(id));
        }
    }

public:
    void OnAuctions(const EventSystems::Market::AuctionDataReceived&) { ++announced; }

protected:
    // Reads the room without checking it, so call it only while CurrentAuctionRoom is set.
    std::vector<std::string> RoomIds() const
    {
        std::vector<std::string> ids;
        for (const auto& a : store->CurrentAuctionRoom->Auctions) ids.push_back(a->Player->Id);
        return ids;
    }
    int announced = 0;
};

TEST_F(FocusedAuctions, TheFirstUpdateMovesEveryRoomAuctionOfThePlayerAndAnnouncesOnce)
{
    const auto roomAuction = store->CurrentAuctionRoom->Auctions[1];
    EXPECT_EQ(store->GetCurrentAuctionForPlayer("p2"), roomAuction);
    EXPECT_EQ(store->GetCurrentAuctionForPlayer("p9"), nullptr);

    // A new object with the id "p1" replaces both room auctions of that player. The room keeps
    // "p2" and "p3" in their order, and the map holds the object passed in, not one taken from the
    // room.
    const auto first = Auction("p1");
    store->UpdateCurrentFocusedAuctionForPlayer(first);
    EXPECT_THAT(RoomIds(), testing::ElementsAre("p2", "p3"));
    EXPECT_EQ(store->CurrentFocusedAuctions->at("p1"), first);
    EXPECT_EQ(announced, 1);

    // The player is already in the map, so the second update swaps the value without another
    // announcement.
    const auto second = Auction("p1");
    store->UpdateCurrentFocusedAuctionForPlayer(second);
    EXPECT_EQ(store->CurrentFocusedAuctions->at("p1"), second);
    EXPECT_EQ(store->CurrentFocusedAuctions->size(), 1u);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(store->GetCurrentAuctionForPlayer("p1"), second);

    // The focused map answers before the room does.
    store->CurrentAuctionRoom->Auctions.push_back(Auction("p1"));
    EXPECT_EQ(store->GetCurrentAuctionForPlayer("p1"), second);

    // "p2" was known only through the room, so without the room the lookup gives null. Focusing it
    // still works and is announced, as it is that player's first entry in the map.
    store->CurrentAuctionRoom.reset();
    EXPECT_EQ(store->GetCurrentAuctionForPlayer("p2"), nullptr);
    store->UpdateCurrentFocusedAuctionForPlayer(Auction("p2"));
    EXPECT_EQ(announced, 2);
    // A null auction is ignored and announces nothing.
    store->UpdateCurrentFocusedAuctionForPlayer(nullptr);
    EXPECT_EQ(announced, 2);
}

} // namespace
