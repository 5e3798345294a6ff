/*
 * Checks that the user cannot promise more than the purse holds. HasEnoughBalance compares each
 * wanted amount with the balance less the coins bound by the user's bids in focused auctions, and
 * opens a prompt at the first shortfall. The fixture puts a recording proxy into Core, so direct
 * calls and bids placed through MarketInteractor pass the same check and leave their prompts in
 * one list.
 */
#include "MarketTestFixture.h"

#include "market/economy/CompromisedEconomyModel.h"
#include "market/economy/EconomyBalancePurchaseProxy.h"
#include "server/market/MarketInteractor.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using Targets = EconomyBalancePurchaseProxy::Targets;

// Writes down the prompts instead of opening them.
class PromptProbe : public EconomyBalancePurchaseProxy {
public:
    // Only the prompts are overridden; the balance check under test is the inherited one.
    void ShowHardCoinConfirmation() override { prompts.push_back("hard"); }
    void ShowConsumibleConfirmation(EconomyItem type) override
    {
        // The number is the item's enum value. In the cases below 1 comes from soft coins and 3
        // from morale.
        prompts.push_back("consumible " + std::to_string(static_cast<int>(type)));
    }
    std::vector<std::string> prompts;
};

class BalanceCheckTest : public MarketTestFixture {
protected:
    void SetUp() override
    {
        MarketTestFixture::SetUp();
        // The balances differ from one another, so a check that read the wrong one would show.
        // With no morale items, asking for a single one is already a shortfall.
        Core::GameData->Manager->HardCoinBalance = 100;
        Core::GameData->Team->SoftCoinsBalance = 5.0f;
        Core::GameData->Team->InjuryConsumibleBalance = 2;
        Core::GameData->Team->MoralConsumibleBalance = 0;
        Core::GameData->Team->ConditionConsumibleBalance = 1;
        // Installed after the base set-up, so bids placed through the interactor consult the
        // probe.
        Core::economyBalancePurchaseProxy = probe;
    }

    // A focused auction in which the user's latest bid is `hard` hard and `soft` soft coins.
    Auction Committed(const std::string& playerId, int hard, float soft)
    {
        const Auction auction = MakeAuction("bid-" + playerId, playerId);
        auto bid = std::make_shared<AuctionBidModel>();
        bid->TeamId = "club-1";
        bid->HardCoins = hard;
        bid->SoftCoins = soft;
        // The player's base price is not part of the committed coins. With 5 soft coins and 1 bid,
        // 4 are still free; counting the 1.5 as well would leave 2.5 and fail the "soft less
        // committed" case.
        bid->BaseSoftCoinsForPlayer = 1.5f;
        auction->AddUserLocalBid(bid);
        (*Core::GameData->CurrentFocusedAuctions)[playerId] = auction;
        return auction;
    }

    std::shared_ptr<PromptProbe> probe = std::make_shared<PromptProbe>();
    platform::engine::LifeToken life;
};

TEST_F(BalanceCheckTest, FirstShortfallOpensItsPromptAndStopsTheWalk)
{
    // Leaves 100 - 60 = 40 hard and 5 - 1 = 4 soft coins free, so 40 passes and 41 fails.
    Committed("p50", 60, 1.0f);
    struct Case {
        const char* name;
        Targets targets;
        bool enough;
        std::vector<std::string> prompts;
    };
    // An empty request counts as not enough but opens no prompt. Where two items are short, the
    // hard coins are met first and the soft coins are not looked at.
    const std::vector<Case> cases{
        {"empty map", {}, false, {}},
        {"hard equal to balance less committed", {{EconomyItem::HARD_COIN, 40}}, true, {}},
        {"one more hard coin", {{EconomyItem::HARD_COIN, 41}}, false, {"hard"}},
        {"100 hard, 60 committed, price 50", {{EconomyItem::HARD_COIN, 50}}, false, {"hard"}},
        {"hard short, soft skipped", {{EconomyItem::HARD_COIN, 50}, {EconomyItem::SOFT_COIN, 99}}, false, {"hard"}},
        {"soft less committed", {{EconomyItem::SOFT_COIN, 4.0f}}, true, {}},
        {"soft short", {{EconomyItem::HARD_COIN, 1}, {EconomyItem::SOFT_COIN, 4.5f}}, false, {"consumible 1"}},
        {"consumables ignore commitments",
            {{EconomyItem::CONSUMIBLE_INJURY, 2}, {EconomyItem::CONSUMIBLE_CONDITION, 1}}, true, {}},
        {"consumable short", {{EconomyItem::CONSUMIBLE_INJURY, 1}, {EconomyItem::CONSUMIBLE_MORALE, 1}}, false,
            {"consumible 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The probe is shared by all cases, so prompts of the previous one must go.
        probe->prompts.clear();
        EXPECT_EQ(probe->HasEnoughBalance(c.targets), c.enough);
        EXPECT_EQ(probe->prompts, c.prompts);
    }
}

// Coins committed in several live auctions add up; an auction that ended releases its coins.
TEST_F(BalanceCheckTest, CommittedCoinsOfEveryLiveAuctionCountUntilItEnds)
{
    Committed("p50", 30, 0.5f);
    const Auction second = Committed("p51", 40, 1.0f);
    const auto committed = Core::GameData->GetCompromisedEconomyInCurrentPlayerAuctions();
    EXPECT_EQ(committed.HardCoins, 70);
    EXPECT_FLOAT_EQ(committed.SoftCoins, 1.5f);
    EXPECT_FALSE(probe->HasEnoughBalance({{EconomyItem::HARD_COIN, 31}}));
    // 100 - (30 + 40) = 30, so exactly the remainder is still accepted.
    EXPECT_TRUE(probe->HasEnoughBalance({{EconomyItem::HARD_COIN, 30}}));

    second->EndDate = Core::dateUtils->GetServerNowTime() - std::chrono::seconds(1);
    // The new end date takes effect on the state through this call. With the second auction over,
    // 100 - 30 = 70 coins are free.
    second->UpdateState();
    EXPECT_TRUE(probe->HasEnoughBalance({{EconomyItem::HARD_COIN, 70}}));
    // Waiting for its close, an ended auction still holds the coins.
    second->AuctionState = State::WAITING;
    // The 40 coins count again, so 30 are free and 70 is too much.
    EXPECT_FALSE(probe->HasEnoughBalance({{EconomyItem::HARD_COIN, 70}}));
}

// Bids on three auctions in a row cannot spend more than the purse: the third is refused and
// nothing of it is sent.
TEST_F(BalanceCheckTest, BidsAcrossAuctionsCannotOverspend)
{
    // The opening bids cost one coin each here, so two of them use up the purse and leave 0 for
    // the third.
    Core::GameData->Manager->HardCoinBalance = 2;
    Core::GameData->CurrentAuctionRoom = std::make_shared<AuctionRoomModel>();
    MarketInteractor interactor;
    RecordingCallback caller;
    std::vector<Auction> room;
    for (const char* id : {"p60", "p61", "p62"}) {
        room.push_back(MakeAuction(std::string("bid-") + id, id));
        Core::GameData->CurrentAuctionRoom->Auctions.push_back(room.back());
    }
    const auto callerRef = CallbackRef<IInteractorCallback>(&caller, life);
    interactor.PlaceBid(room[0], callerRef);
    interactor.PlaceBid(room[1], callerRef);
    interactor.PlaceBid(room[2], callerRef);
    ASSERT_TRUE(WaitForApiRequests(2));
    // Goes on pumping after the two expected requests, so that a third one would have time to
    // arrive and be counted.
    PumpUntil([] { return false; }, 20);

    EXPECT_EQ(ApiRequests().size(), 2u);
    EXPECT_THAT(probe->prompts, ElementsAre("hard"));
    // The refused bid must leave no local trace either, or it would bind coins and raise the total
    // below above 2.
    EXPECT_FALSE(room[2]->IsCurrentUserOnThisAuction());
    EXPECT_EQ(Core::GameData->GetCompromisedEconomyInCurrentPlayerAuctions().HardCoins, 2);
}

} // namespace
