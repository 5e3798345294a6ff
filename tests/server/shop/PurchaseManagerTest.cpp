/*
 * Drives PurchaseManager through start-up, buying and the reporting of leftover purchases, with a
 * store scripted through Store() and a fake server behind it. SetUp leaves the manager
 * uninitialized, so a test can script the store before Start. BuyProduct then checks the session,
 * lets the store sell and calls back with the receipts, which Recorder writes down. A purchase
 * stays pending in the store until it is confirmed, and the last two tests rely on that when they
 * make a new manager on the same data.
 */
#include "ShopTestFixture.h"

#include "market/shop/PurchaseReceiptModel.h"
#include "market/shop/ShopModel.h"
#include "market/shop/SpecialOfferModel.h"
#include "platform/engine/Template.h"
#include "platform/gui/Label.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/StoreService.h"
#include "server/shop/PurchaseManager.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/toast/ToastController.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <set>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testsupport::FakeResponse;
using testsupport::RecordedRequest;

namespace {

// The shop with two coin packs; the fake server checks the session and credits each store
// transaction once, as the real one does: a receipt reported again is taken and credits nothing.
class PurchaseManagerTest : public ShopTestFixture {
protected:
    // The base SetUp has to run first, as it prepares the game data, the purse and the server used
    // below. The shop must be in place before a manager is initialized, because its packs are what
    // gets registered with the store.
    void SetUp() override
    {
        ShopTestFixture::SetUp();
        platform::engine::Instantiate(PopupTemplates::Toast());
        auto shop = std::make_shared<ShopModel>();
        for (const auto& [id, sku, reward] : {std::tuple{"pack_1", "coins_1", 100.0f}, {"pack_2", "coins_2", 500.0f}}) {
            auto& pack = shop->HardCoinItems.emplace_back();
            pack.Id = id;
            pack.GooglePlaySku = sku;
            pack.Reward = reward;
        }
        Core::GameData->Shop = shop;
        server.Answer("check_session", FakeResponse::Json("{}"));
        server.Answer("validate_purchase", [this](const RecordedRequest& request) {
            // With exceptions switched off, a bad body parses to a discarded value instead of
            // throwing. The is_object() check keeps value() away from it, since value() throws on
            // anything but an object.
            const auto body = nlohmann::json::parse(request.body, nullptr, false);
            const std::string transaction = body.is_object() ? body.value("transaction_id", "") : "";
            // The refusal comes before the insert, so a refused transaction is not remembered as
            // credited. The next report of it still counts as the first and earns 100.
            if (refuseReports) return FakeResponse::Status(500);
            const bool first = credited.insert(transaction).second;
            return FakeResponse::Json(Result(0, first ? 100.0f : 0.0f, 0));
        });
        manager = MakeManager();
        manager->Store().SetProduct("coins_1", "0,99 €");
        // The last argument lists the product but makes it unavailable for sale.
        manager->Store().SetProduct("coins_2", "4,99 €", false);
        manager->Store().SetProduct("offer_1", "9,99 €");
    }

    // Another run of the client on the same data folder.
    static std::unique_ptr<PurchaseManager> MakeManager() { return std::make_unique<PurchaseManager>(); }

    void Start(PurchaseManager& purchaser)
    {
        purchaser.Initialize();
        Settle();
    }

    // The callback holds this fixture, so it must not run after the test has ended. A success with
    // one receipt is written as "success 1". An empty list leaves the receipts of an earlier
    // purchase in place.
    IPurchaser::PurchaseFinished Recorder()
    {
        return [this](bool success, const std::vector<PurchaseReceiptModel>& records) {
            finished.push_back(success ? "success " + std::to_string(records.size()) : "failure");
            if (!records.empty()) receipts = records;
        };
    }

    // The condition is never true, so this pumps up to its limit of 10 and ignores the result. The
    // name hides the inherited Settle that takes a caller.
    void Settle()
    {
        PumpUntil([] { return false; }, 10);
    }

    // Waits for the condition through the network round trips, then for what follows at once.
    void Await(const std::function<bool()>& done)
    {
        EXPECT_TRUE(PumpUntil(done));
        Settle();
    }

    // Counts the callbacks since the test began, because finished is not cleared in between. A
    // second purchase therefore waits for 2, not for 1.
    void AwaitFinished(std::size_t count)
    {
        Await([&] { return finished.size() >= count; });
    }

    std::string Toast() const { return Core::toastController->toastMessageText->Text(); }

    std::unique_ptr<PurchaseManager> manager;
    std::vector<std::string> finished;
    std::vector<PurchaseReceiptModel> receipts;
    std::set<std::string> credited;
    bool refuseReports = false;
};

// The price is empty before Initialize and also right after it, because the store's answer arrives
// only while events are pumped.
TEST_F(PurchaseManagerTest, PricesAreTheStoresOnceItAnsweredAndOnlyForSellableRegisteredPacks)
{
    EXPECT_EQ(manager->GetProductPrice("coins_1"), "");
    manager->Initialize();
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(manager->GetProductPrice("coins_1"), "");
    Settle();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->GetProductPrice("coins_1"), "0,99 €");
    // Listed but not for sale, and not registered without a special offer.
    EXPECT_EQ(manager->GetProductPrice("coins_2"), "");
    EXPECT_EQ(manager->GetProductPrice("offer_1"), "");
}

// A failed start still counts as initialized, so BuyProduct gets as far as showing the error
// toast. A store that stays silent leaves the manager uninitialized, and BuyProduct just logs. In
// neither case is the session checked or the callback called.
TEST_F(PurchaseManagerTest, AStoreThatFailsOrNeverAnswersSellsNothing)
{
    manager->Store().SetNextOutcome(platform::services::NextOutcome::FAIL);
    Start(*manager);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->GetProductPrice("coins_1"), "");
    manager->BuyProduct("coins_1", Recorder());
    EXPECT_EQ(Toast(), "There has been an error. Please, try again");
    EXPECT_THAT(platform::services::CrashReporter::LogLines(),
        Contains(testing::HasSubstr("[PurchaseManager] Initialization failed: PurchasingUnavailable")));

    auto stuck = MakeManager();
    stuck->Store().SetInitializeAnswers(false);
    Start(*stuck);
    Settle();
    EXPECT_FALSE(stuck->IsInitialized());
    stuck->BuyProduct("coins_1", Recorder());
    EXPECT_THAT(platform::services::CrashReporter::LogLines(),
        Contains(testing::HasSubstr("[PurchaseManager] BuyProduct() called before initialization")));
    EXPECT_EQ(Sent("check_session"), 0U);
    EXPECT_THAT(finished, IsEmpty());
}

// Success in the callback does not close the purchase: the store keeps it pending until
// ConfirmPurchase gets the same record.
TEST_F(PurchaseManagerTest, APurchaseChecksTheSessionThenHandsOverItsRecordAndIsKeptUntilConfirmed)
{
    Start(*manager);
    manager->BuyProduct("coins_1", Recorder());
    AwaitFinished(1);
    EXPECT_EQ(Sent("check_session"), 1U);
    ASSERT_THAT(finished, ElementsAre("success 1"));
    const PurchaseReceiptModel& record = receipts.front();
    EXPECT_EQ(record.ProductId, "coins_1");
    EXPECT_EQ(record.PurchaseStore, PurchaseReceiptModel::Store::GOOGLE);
    EXPECT_FALSE(record.TransactionId.empty());
    EXPECT_FALSE(record.PurchaseToken.empty());
    EXPECT_FALSE(record.ReceiptBase64Data.empty());
    EXPECT_THAT(manager->Store().PendingPurchases(), SizeIs(1));
    manager->ConfirmPurchase(record);
    EXPECT_THAT(manager->Store().PendingPurchases(), IsEmpty());
}

TEST_F(PurchaseManagerTest, ASecondTapWhileTheFirstIsUnderWayStartsNothing)
{
    Start(*manager);
    manager->BuyProduct("coins_1", Recorder());
    // Nothing is pumped between the two calls, so the first purchase is still waiting for its
    // session check. The second is turned down at once and its callback stays silent, which is why
    // one entry is expected below.
    manager->BuyProduct("coins_1", Recorder());
    EXPECT_EQ(Toast(), "There has been an error. Please, try again");
    AwaitFinished(1);
    EXPECT_EQ(Sent("check_session"), 1U);
    EXPECT_THAT(finished, ElementsAre("success 1"));
    EXPECT_THAT(manager->Store().PendingPurchases(), SizeIs(1));
}

// The refused pack reaches neither the callback nor the state that marks a purchase as under way.
// Otherwise finished would hold two entries or the second purchase would be turned down.
TEST_F(PurchaseManagerTest, AnUnavailablePackShowsTheErrorAndTheNextPurchaseStartsNormally)
{
    Start(*manager);
    manager->BuyProduct("coins_2", Recorder());
    EXPECT_EQ(Toast(), "There has been an error. Please, try again");
    manager->BuyProduct("coins_1", Recorder());
    AwaitFinished(1);
    EXPECT_THAT(finished, ElementsAre("success 1"));
}

TEST_F(PurchaseManagerTest, ACancelledPurchaseTellsTheCallerAndShowsThePurchaseError)
{
    Start(*manager);
    // The outcome is set after Start because start-up would use it up, as it does in the test of
    // the failing store. It applies once, so the second purchase below succeeds.
    manager->Store().SetNextOutcome(platform::services::NextOutcome::CANCEL);
    manager->BuyProduct("coins_1", Recorder());
    AwaitFinished(1);
    EXPECT_THAT(finished, ElementsAre("failure"));
    EXPECT_EQ(Toast(), "The purchase could not be completed. Please, try again");
    EXPECT_THAT(manager->Store().PendingPurchases(), IsEmpty());
    manager->BuyProduct("coins_1", Recorder());
    AwaitFinished(2);
    EXPECT_THAT(finished, ElementsAre("failure", "success 1"));
}

TEST_F(PurchaseManagerTest, TheSpecialOffersRewardsAreAddedBeforeTheCallerHears)
{
    auto offer = std::make_shared<SpecialOfferModel>();
    // The offer must be in the game data before Start, or its product is not registered and has no
    // price.
    offer->GooglePlaySku = "offer_1";
    offer->HardCoinOffer = 30;
    offer->SoftCoinOffer = 1.5f;
    offer->InjuryConsumibleOffer = 2;
    offer->ConditionConsumibleOffer = 3;
    offer->MoraleConsumibleOffer = 4;
    Core::GameData->SpecialOffer = offer;
    Start(*manager);
    EXPECT_EQ(manager->GetProductPrice("offer_1"), "9,99 €");
    std::vector<int> seen;
    // The balances are read inside the callback, which proves they were raised before it ran. From
    // the starting purse, hard coins go from 100 to 130, soft coins from 5 to 6.5 (65 after the
    // factor of ten), and the consumables from 1 each to 3, 4 and 5.
    manager->BuyProduct("offer_1", [&](bool, const std::vector<PurchaseReceiptModel>&) {
        const TeamModel& team = *Core::GameData->Team;
        seen = {team.HardCoinBalance(), static_cast<int>(team.SoftCoinsBalance * 10), team.InjuryConsumibleBalance,
            team.ConditionConsumibleBalance, team.MoralConsumibleBalance};
    });
    Await([&] { return !seen.empty(); });
    EXPECT_THAT(seen, ElementsAre(130, 65, 3, 4, 5));
}

// Three managers stand for three runs of the client, and each is destroyed before the next is
// made. The first buys, the second has its report refused, and the third gets it through: 100
// coins plus the credited 100 make 200.
TEST_F(PurchaseManagerTest, APaidPurchaseWhoseReportFailedIsReportedAtTheNextStartAndCreditedOnce)
{
    Start(*manager);
    manager->BuyProduct("coins_1", Recorder());
    AwaitFinished(1);
    ASSERT_THAT(finished, ElementsAre("success 1"));
    // The screen's report fails, then the client ends.
    refuseReports = true;
    manager.reset();

    auto next = MakeManager();
    Start(*next);
    Await([&] { return Sent("validate_purchase") >= 1; });
    // The request has been sent at this point, but its failure may still be on the way. The extra
    // pumping lets it arrive, so that a wrong confirmation would show in the next check.
    PumpUntil([] { return false; }, 30);
    EXPECT_THAT(next->Store().PendingPurchases(), SizeIs(1));
    next.reset();

    refuseReports = false;
    auto third = MakeManager();
    Start(*third);
    // The store lets the purchase go once the report is taken; the credit comes with its answer.
    Await([&] { return third->Store().PendingPurchases().empty() && Core::GameData->Team->HardCoinBalance() == 200; });
    // The store's receipt names coins_1, while the report must carry the id of the shop pack that
    // has this SKU.
    EXPECT_EQ(server.Requests().back().Param("item"), "pack_1");
    EXPECT_EQ(Core::GameData->Team->HardCoinBalance(), 200);
    EXPECT_THAT(third->Store().PendingPurchases(), IsEmpty());
}

TEST_F(PurchaseManagerTest, AReceiptTheServerTookBeforeACrashIsReportedAgainAndNotCreditedTwice)
{
    Start(*manager);
    manager->BuyProduct("coins_1", Recorder());
    AwaitFinished(1);
    // Without a receipt, front() below would be undefined, so the test stops here.
    ASSERT_THAT(receipts, SizeIs(1));
    // The report reached the server, which credited it; the client ended before it confirmed.
    credited.insert(receipts.front().TransactionId);
    manager.reset();

    auto next = MakeManager();
    Start(*next);
    // The server answers the known transaction with a reward of 0. That still confirms the
    // purchase and announces it once, while the balance stays at 100.
    Await([&] { return next->Store().PendingPurchases().empty(); });
    EXPECT_EQ(Sent("validate_purchase"), 1U);
    EXPECT_EQ(Core::GameData->Team->HardCoinBalance(), 100);
    EXPECT_THAT(next->Store().PendingPurchases(), IsEmpty());
    EXPECT_THAT(purchases, ElementsAre("purchase"));
}

} // namespace
