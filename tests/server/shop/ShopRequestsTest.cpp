/*
 * Sends shop requests through ShopInteractor to the fake server and checks what each answer does
 * to the purse, the analytics reports, the purchase announcements and the caller. Buying with hard
 * coins adds the item and charges the price, while reporting a store purchase adds hard coins and
 * nothing else. An unreadable answer is announced as an empty purchase, whereas a failed request
 * goes to the caller without an announcement. The tests therefore wait on different signals.
 */
#include "ShopTestFixture.h"

#include "market/shop/HardCoinPurchasableShopItemModel.h"
#include "market/shop/PurchasableShopItemModel.h"
#include "market/shop/PurchaseReceiptModel.h"
#include "server/shop/ShopInteractor.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <optional>

using testing::ElementsAre;
using testing::IsEmpty;
using testsupport::FakeResponse;

namespace {

class ShopRequestsTest : public ShopTestFixture {
protected:
    void SetUp() override
    {
        ShopTestFixture::SetUp();
        // The optional puts off making the interactor until the base SetUp has prepared what it
        // works with.
        interactor.emplace();
        interactor->StartInteracting();
        // The space, & and = would break the query if the id were sent unencoded. The tests
        // compare it with the parameter the server decoded.
        item.Id = "morale pack&x=1";
    }

    // Suits answers that end in an announcement. The list must be empty beforehand, or the wait is
    // over at once.
    void Buy(const std::string& answer)
    {
        server.Answer("shop_buy", FakeResponse::Json(answer));
        interactor->PurchaseItem(item, caller);
        AwaitPurchases(1);
    }

    std::optional<ShopInteractor> interactor;
    HardCoinPurchasableShopItemModel item;
};

// The item type, reward and price make up the answer; the other numbers are the balances expected
// afterwards, and the reports must match in order.
struct HardCoinCase {
    const char* name;
    int itemType;
    float reward;
    float price;
    float soft;
    int injury, condition, morale, hard;
    std::vector<std::string> reports;
};

TEST_F(ShopRequestsTest, AHardCoinAnswerAddsTheItemChargesThePriceAndReportsBoth)
{
    // Rows start from 100 hard coins, 5 soft coins and 1 of each consumable. In the first, a
    // reward of 3.9 lifts morale to 4 and the price leaves 80. A price of 0 is reported as an AD
    // earning with no spending. Hard coins as the item are reported but not added, so 100 - 15
    // leaves 85. A negative reward is reported too, yet takes nothing away.
    const std::vector<HardCoinCase> cases = {
        {"morale pack", 3, 3.9f, 20, 5.0f, 1, 1, 4, 80, {"earn MORAL 3 COINS", "spend COIN 20 MORAL_purchase"}},
        {"soft coins", 1, 2.5f, 10, 7.5f, 1, 1, 1, 90, {"earn BILL 2 COINS", "spend COIN 10 BILL_purchase"}},
        {"free video injury", 2, 2, 0, 5.0f, 3, 1, 1, 100, {"earn HEALING 2 AD"}},
        {"condition", 4, 5, 1, 5.0f, 1, 6, 1, 99, {"earn CONDITION 5 COINS", "spend COIN 1 CONDITION_purchase"}},
        {"hard coins only charge", 0, 50, 15, 5.0f, 1, 1, 1, 85, {"earn COIN 50 COINS", "spend COIN 15 COIN_purchase"}},
        {"a negative reward adds nothing", 3, -4, 0, 5.0f, 1, 1, 1, 100, {"earn MORAL -4 AD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPurse();
        Buy(Result(c.itemType, c.reward, c.price));
        const TeamModel& team = *Core::GameData->Team;
        EXPECT_EQ(server.Requests().back().Param("item"), "morale pack&x=1");
        EXPECT_FLOAT_EQ(team.SoftCoinsBalance, c.soft);
        EXPECT_EQ(team.InjuryConsumibleBalance, c.injury);
        EXPECT_EQ(team.ConditionConsumibleBalance, c.condition);
        EXPECT_EQ(team.MoralConsumibleBalance, c.morale);
        EXPECT_EQ(team.HardCoinBalance(), c.hard);
        EXPECT_EQ(analytics->reports, c.reports);
        EXPECT_THAT(purchases, ElementsAre("purchase"));
        EXPECT_THAT(caller->outcomes, ElementsAre("success"));
    }
}

TEST_F(ShopRequestsTest, AnUnreadableAnswerIsAnnouncedAsNoneAndChangesNothing)
{
    for (const auto& answer : {FakeResponse::NotJson(), FakeResponse::Json("{\"item_type\":\"x\"}")}) {
        // Clears the first answer's announcement, which would otherwise end the second wait too
        // early.
        ResetPurse();
        server.Answer("shop_buy", answer);
        interactor->PurchaseItem(item, caller);
        AwaitPurchases(1);
        EXPECT_THAT(purchases, ElementsAre("purchase none"));
        EXPECT_EQ(Core::GameData->Team->HardCoinBalance(), 100);
        EXPECT_THAT(analytics->reports, IsEmpty());
    }
}

TEST_F(ShopRequestsTest, AFailedRequestReachesTheCallerAndChangesNoBalance)
{
    server.Answer("shop_buy", FakeResponse::ApiError(7, "no"));
    interactor->PurchaseItem(item, caller);
    // Waits for the caller, because no purchase is announced after a failure.
    Settle(caller);
    EXPECT_THAT(caller->outcomes, ElementsAre(testing::StartsWith("error")));
    EXPECT_EQ(Core::GameData->Team->HardCoinBalance(), 100);
    EXPECT_THAT(purchases, IsEmpty());
}

TEST_F(ShopRequestsTest, AStorePurchaseReportPostsTheReceiptAndAddsOnlyHardCoins)
{
    PurchasableShopItemModel pack;
    pack.Id = "pack_1";
    PurchaseReceiptModel receipt;
    receipt.PackageName = "club.client";
    receipt.ProductId = "coins_1";
    receipt.TransactionId = "t-1";
    receipt.PurchaseToken = "token";
    receipt.ReceiptBase64Data = "e30=";

    server.Answer("validate_purchase", FakeResponse::Json(Result(0, 120, 0)));
    interactor->ValidatePurchaseReceipt(pack, receipt, caller);
    AwaitPurchases(1);
    const auto request = server.Requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Param("item"), "pack_1");
    const auto body = nlohmann::json::parse(request.body);
    EXPECT_EQ(body["transaction_id"], "t-1");
    // The store travels as a number. The receipt above does not set it, so this is the model's
    // default.
    EXPECT_EQ(body["store"], 0);
    EXPECT_EQ(body["receipt_base64_data"], "e30=");
    EXPECT_EQ(Core::GameData->Team->HardCoinBalance(), 220);
    EXPECT_THAT(analytics->reports, ElementsAre("earn COIN 120 IAP"));

    // The purse is not reset, so the announcements add up to 2. Soft coins in an answer to a store
    // report are announced but not added: the balances stay at 220 and 5.
    server.Answer("validate_purchase", FakeResponse::Json(Result(1, 3, 0)));
    interactor->ValidatePurchaseReceipt(pack, receipt, caller);
    AwaitPurchases(2);
    EXPECT_EQ(Core::GameData->Team->HardCoinBalance(), 220);
    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, 5.0f);
}

} // namespace
