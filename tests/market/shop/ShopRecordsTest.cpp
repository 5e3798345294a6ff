/*
 * Checks the shop's records: the catalogue, purchase results, special offers and receipts. Reading
 * goes through ExpectCases with fixture files, and a bad catalogue item is dropped without losing
 * the rest. Two tests go beyond reading. One applies a special offer to the club in Core::GameData
 * and counts the balance events that follow, and the other writes a receipt and looks at the
 * resulting text.
 */
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "market/shop/ConsumiblePurchaseResultDeserializer.h"
#include "market/shop/PurchaseReceiptModel.h"
#include "market/shop/ShopDeserializer.h"
#include "market/shop/SpecialOfferDeserializer.h"
#include "platform/json/Mapping.h"
#include "server/gamedata/GameData.h"
#include "server/manager/ManagerModel.h"
#include "squad/models/TeamModel.h"
#include "support/RecordsFixture.h"

#include <gmock/gmock.h>

namespace {

// Besides the record helpers, this fixture acts as a listener for balance events.
class ShopRecordsTest : public RecordsFixture {
public:
    // Public because a test body belongs to a class derived from this one, and C++ does not let it
    // form a pointer to a protected member through the base class name.
    void OnBalance(const EventSystems::TeamEconomyBalanceUpdated&) { ++balanceEvents; }

protected:
    // Starts at zero for each test, since the framework makes a new fixture object every time.
    int balanceEvents = 0;
};

// The catalogue is several lists in one object, so the cases separate faults in one item from
// faults in a whole list.
TEST_F(ShopRecordsTest, CatalogueFixturesDropABadItemAlone)
{
    ShopDeserializer deserializer;
    ExpectCases<ShopModel>(deserializer,
        {
            {"full answer", Fixture("shop.json"), "",
                [](const ShopModel& m) {
                    // Sizes are required before indexing, here and for the other lists, so a short
                    // list fails cleanly instead of being read past its end.
                    ASSERT_EQ(m.HardCoinItems.size(), 2u);
                    EXPECT_EQ(m.HardCoinItems[1].GooglePlaySku, "coins_550");
                    EXPECT_TRUE(m.HardCoinItems[1].BestDeal);
                    EXPECT_TRUE(m.HardCoinItems[0].MostPopular);
                    ASSERT_EQ(m.SoftCoinItems.size(), 1u);
                    EXPECT_FLOAT_EQ(m.SoftCoinItems[0].Reward, 1.5F);
                    // The kind is checked along with the amount because items in different lists
                    // share the same fields, and the kind tells what a purchase gives.
                    EXPECT_EQ(m.SoftCoinItems[0].EconomyItem, EconomyItem::SOFT_COIN);
                    EXPECT_EQ(m.SoftCoinItems[0].Price, 10);
                    ASSERT_EQ(m.ConsumibleInjuryItems.size(), 1u);
                    EXPECT_EQ(m.ConsumibleInjuryItems[0].EconomyItem, EconomyItem::CONSUMIBLE_INJURY);
                    ASSERT_EQ(m.VideoRewardItems.size(), 2u);
                    EXPECT_EQ(m.VideoRewardItems[1].EconomyItem, EconomyItem::CONSUMIBLE_MORALE);
                }},
            {"missing list", With("shop.json", "video_reward_items", ""), "",
                [](const ShopModel& m) { EXPECT_TRUE(m.VideoRewardItems.empty()); }},
            {"unknown kind dropped alone",
                With("shop.json", "soft_coins_items",
                    R"([{"id":"a","subtype":"GEMS","price":1},{"id":"b","subtype":"SOFT_COIN","price":2}])"),
                "Error deserializing ShopModel: ",
                [](const ShopModel& m) {
                    // Item a has an unknown kind and is dropped with a message, so b is found at
                    // index 0. Items should therefore be looked up by id and not by their place in
                    // the answer.
                    ASSERT_EQ(m.SoftCoinItems.size(), 1u);
                    EXPECT_EQ(m.SoftCoinItems[0].Id, "b");
                }},
            {"empty id", With("shop.json", "hard_coins_items", R"([{"id":"","reward":5}])"), "",
                [](const ShopModel& m) { EXPECT_EQ(m.HardCoinItems.at(0).Id, ""); }},
            {"wrong type", With("shop.json", "consumible_morale_items", R"({"id":"cm1"})"),
                "Error deserializing ShopModel: ", nullptr},
            {"empty text", "", "Error deserializing ShopModel: json object is missing", nullptr},
            {"badly formed", R"({"hard_coins_items":[{"id":"hc1")", "Error deserializing ShopModel: ", nullptr},
        });
}

// Both records are single objects with plain fields, so here a bad field refuses the whole record:
// there is no smaller part to drop.
TEST_F(ShopRecordsTest, PurchaseResultAndSpecialOfferFixtures)
{
    ConsumiblePurchaseResultDeserializer results;
    ExpectCases<ConsumiblePurchaseResultModel>(results,
        {
            {"full answer", Fixture("consumible_purchase_result.json"), "",
                [](const ConsumiblePurchaseResultModel& m) {
                    EXPECT_EQ(m.EconomyItem, EconomyItem::CONSUMIBLE_MORALE);
                    EXPECT_FLOAT_EQ(m.Quantity, 3);
                    // The cost is read from the field named price, as the next case shows by
                    // removing it.
                    EXPECT_FLOAT_EQ(m.HardCoinCost, 20);
                }},
            {"missing price", With("consumible_purchase_result.json", "price", ""), "",
                [](const ConsumiblePurchaseResultModel& m) { EXPECT_EQ(m.HardCoinCost, 0); }},
            {"kind by number", With("consumible_purchase_result.json", "item_type", "0"), "",
                [](const ConsumiblePurchaseResultModel& m) { EXPECT_EQ(m.EconomyItem, EconomyItem::HARD_COIN); }},
            {"unknown kind", With("consumible_purchase_result.json", "item_type", R"("GEMS")"),
                "Error deserializing ConsumiblePurchaseResultModel: ", nullptr},
            {"wrong type", With("consumible_purchase_result.json", "reward", R"("three")"),
                "Error deserializing ConsumiblePurchaseResultModel: ", nullptr},
            {"empty text", "", "Error deserializing ConsumiblePurchaseResultModel: json object is missing", nullptr},
            {"badly formed", "{\"reward\":3,}", "Error deserializing ConsumiblePurchaseResultModel: ", nullptr},
        });

    SpecialOfferDeserializer offers;
    ExpectCases<SpecialOfferModel>(offers,
        {
            {"full answer", Fixture("special_offer.json"), "",
                [](const SpecialOfferModel& m) {
                    EXPECT_EQ(m.GooglePlaySku, "season_pack");
                    EXPECT_EQ(m.HardCoinOffer, 200);
                    // Soft coins may have a fraction. Hard coins may not, and 2.5 for them is
                    // refused as a wrong type below instead of being rounded.
                    EXPECT_FLOAT_EQ(m.SoftCoinOffer, 2.5F);
                    EXPECT_EQ(m.MoraleConsumibleOffer, 3);
                }},
            {"missing reward", With("special_offer.json", "injury_consumible_offer", ""), "",
                [](const SpecialOfferModel& m) { EXPECT_EQ(m.InjuryConsumibleOffer, 0); }},
            {"empty title", With("special_offer.json", "title", R"("")"), "",
                [](const SpecialOfferModel& m) { EXPECT_EQ(m.Title, ""); }},
            {"wrong type", With("special_offer.json", "hard_coin_offer", "2.5"),
                "Error deserializing SpecialOfferModel: ", nullptr},
            {"empty text", "", "Error deserializing SpecialOfferModel: json object is missing", nullptr},
            {"badly formed", "{", "Error deserializing SpecialOfferModel: ", nullptr},
        });
    // Even an empty list gives no model, as this reader expects a single object.
    const auto list = ReadList(offers, "[]");
    EXPECT_FALSE(list.model);
}

TEST_F(ShopRecordsTest, SpecialOfferRewardsReachEveryBalanceOfTheUsersClub)
{
    // Four kinds get a different amount and morale gets zero, so a reward added to the wrong
    // balance would show up in the checks below.
    SpecialOfferModel offer;
    offer.HardCoinOffer = 200;
    offer.SoftCoinOffer = 2.5F;
    offer.InjuryConsumibleOffer = 1;
    offer.ConditionConsumibleOffer = 2;
    offer.MoraleConsumibleOffer = 0;

    offer.ApplyRewards(); // no club yet: nothing to give to, and no crash

    // The game data is built by hand, with a manager and a team, because ApplyRewards works on the
    // shared Core and takes no club as an argument.
    Core::GameData = std::make_shared<GameData>();
    Core::GameData->Manager = std::make_shared<ManagerModel>();
    // The starting hard coins are put on the manager, yet the total is read through the team
    // below. A start above zero shows that the reward is added and does not replace the balance.
    Core::GameData->Manager->HardCoinBalance = 5;
    Core::GameData->Team = std::make_shared<TeamModel>();
    // Subscribed after the first ApplyRewards and just before the second, so the count covers a
    // single run.
    Keep(Core::events->Subscribe(EventSystems::Callback<&ShopRecordsTest::OnBalance>(this)));
    offer.ApplyRewards();
    const TeamModel& team = *Core::GameData->Team;
    // 5 already held plus 200 from the offer. This is a call where the other balances are fields,
    // because the hard coins are held by the manager.
    EXPECT_EQ(team.HardCoinBalance(), 205);
    EXPECT_FLOAT_EQ(team.SoftCoinsBalance, 2.5F);
    EXPECT_EQ(team.InjuryConsumibleBalance, 1);
    EXPECT_EQ(team.ConditionConsumibleBalance, 2);
    EXPECT_EQ(team.MoralConsumibleBalance, 0);
    // One run gives five events, although the morale reward was zero and that balance did not
    // change.
    EXPECT_EQ(balanceEvents, 5);
}

TEST_F(ShopRecordsTest, ReceiptIsWrittenWithTheStoreAsANumber)
{
    PurchaseReceiptModel receipt;
    receipt.ProductId = "coins_100";
    receipt.PurchaseStore = PurchaseReceiptModel::Store::APPLE;
    // The date is built as local time, 1 March 2026 at 09:00, and has to be written with the same
    // hour, without a shift between time zones.
    receipt.PurchaseDate = DateTime{std::chrono::local_days{std::chrono::year{2026} / 3 / 1}} + std::chrono::hours{9};
    const std::string text = platform::json::Serialize(receipt, &PurchaseReceiptModel::Write);
    // The store is written as the number 1 without quotes, not as a name. Changing the order of
    // the Store values could change what is sent.
    EXPECT_THAT(text, testing::HasSubstr(R"("store":1)"));
    EXPECT_THAT(text, testing::HasSubstr(R"("product_id":"coins_100")"));
    // Milliseconds are written even when they are zero.
    EXPECT_THAT(text, testing::HasSubstr(R"("purchase_date":"2026-03-01 09:00:00.000")"));
}

} // namespace
