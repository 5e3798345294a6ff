#include "../MainScreenSetup.h"
#include "ShopTestFixture.h"

#include "support/ScreenDriver.h"
#include "support/ScreenShot.h"

#include "core/economy/EconomyItem.h"
#include "market/shop/ShopModel.h"
#include "market/shop/SpecialOfferModel.h"
#include "platform/gui/Label.h"
#include "platform/services/StoreService.h"
#include "server/shop/PurchaseManager.h"
#include "server/shop/ShopTemplates.h"
#include "server/shop/SpecialOfferTemplates.h"
#include "ui/toast/ToastController.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testsupport::FakeResponse;
using testsupport::PartPath;
using testsupport::RecordedRequest;
using Offer = SpecialOfferTemplates;

// The real-money popups over the main scene, the special offer's and the coin packs', bought
// through the store layer in the test's data folder; the fake server checks the session and
// takes or refuses the purchase reports.
class StorePurchaseReportTest : public ShopTestFixture {
protected:
    void SetUp() override
    {
        ShopTestFixture::SetUp();
        testsupport::SetUpMainScreenServices();
        auto offer = std::make_shared<SpecialOfferModel>();
        offer->Title = "Spring pack";
        offer->Description = "Coins and recovery kits for the run-in";
        offer->GooglePlaySku = "spring_pack";
        offer->HardCoinOffer = 250;
        offer->SoftCoinOffer = 3.5f;
        offer->InjuryConsumibleOffer = 2;
        offer->ConditionConsumibleOffer = 3;
        offer->MoraleConsumibleOffer = 3;
        Core::GameData->SpecialOffer = offer;
        auto shop = std::make_shared<ShopModel>();
        auto& pack = shop->HardCoinItems.emplace_back();
        pack.Id = "pack_small";
        pack.GooglePlaySku = "coins_small";
        pack.Reward = 100;
        Core::GameData->Shop = shop;
        server.Answer("check_session", FakeResponse::Json("{}"));
        server.Answer("validate_purchase", [this](const RecordedRequest&) { return reportAnswer; });
        Start(purchaser);
        ResetPurse();
    }

    // One run of the client's store on the test's data folder.
    void Start(std::shared_ptr<PurchaseManager>& manager)
    {
        Core::purchaseManager = nullptr;
        manager.reset();
        manager = std::make_shared<PurchaseManager>();
        manager->Store().SetProduct("spring_pack", "9,99 €");
        manager->Store().SetProduct("coins_small", "0,99 €");
        Core::purchaseManager = manager;
        manager->Initialize();
        PumpUntil([] { return false; }, 10);
    }

    static std::string Part(std::string_view path) { return PartPath({Offer::POPUP, path}); }

    void OpenAndBuy()
    {
        Core::popupManager->ShowSpecialOfferPopup();
        app.Advance(1.0);
        ASSERT_EQ(driver.Text(Part(Offer::BUY)), "9,99 €");
        driver.Tap(Part(Offer::BUY));
    }

    bool PopupShown() const { return driver.Visible(Offer::POPUP); }
    static std::string Toast() { return Core::toastController->toastMessageText->Text(); }

    std::vector<RecordedRequest> Reports() const
    {
        std::vector<RecordedRequest> reports;
        for (const auto& request : server.Requests()) {
            if (request.Param("req") == "validate_purchase") reports.push_back(request);
        }
        return reports;
    }

    // The balances in the order hard coins, soft coins (tenths of a million), injury, condition,
    // morale kits.
    static std::vector<int> Purse()
    {
        const TeamModel& team = *Core::GameData->Team;
        return {team.HardCoinBalance(), static_cast<int>(team.SoftCoinsBalance * 10), team.InjuryConsumibleBalance,
            team.ConditionConsumibleBalance, team.MoralConsumibleBalance};
    }

    // The server took the report; the offer's rewards are the client's already, so it credits
    // nothing on top of them.
    FakeResponse reportAnswer = FakeResponse::Json(Result(static_cast<int>(EconomyItem::HARD_COIN), 0, 0));
    std::shared_ptr<PurchaseManager> purchaser;
    testsupport::ScreenDriver driver{app};
};

TEST_F(StorePurchaseReportTest, APaidOfferIsReportedAsTheStorePurchaseOfItsProductAndClosesOnceTaken)
{
    reportAnswer = FakeResponse::Stall(reportAnswer);
    OpenAndBuy();
    ASSERT_TRUE(PumpUntil([&] { return !Reports().empty(); }));
    // Paid: the rewards are on the club at once; the report is out and the buy button waits for it.
    EXPECT_THAT(Purse(), ElementsAre(350, 85, 3, 4, 4));
    EXPECT_TRUE(PopupShown());
    EXPECT_FALSE(driver.Interactable(Part(Offer::BUY)));
    testsupport::ScreenShot::Take(driver, "special_offer_reporting_purchase.png");
    driver.Tap(Part(Offer::BUY));
    PumpUntil([] { return false; }, 10);
    EXPECT_EQ(Sent("check_session"), 1U);

    const RecordedRequest report = Reports().front();
    EXPECT_EQ(report.method, "POST");
    EXPECT_EQ(report.Param("item"), "spring_pack");
    const auto body = nlohmann::json::parse(report.body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << report.body;
    ASSERT_THAT(purchaser->Store().PendingPurchases(), SizeIs(1));
    const auto& paid = purchaser->Store().PendingPurchases().front();
    EXPECT_EQ(body.value("product_id", ""), "spring_pack");
    EXPECT_EQ(body.value("transaction_id", ""), paid.transactionId);
    EXPECT_EQ(body.value("purchase_token", ""), paid.purchaseToken);
    EXPECT_EQ(body.value("receipt_base64_data", ""), paid.receipt);
    EXPECT_EQ(body.value("store", -1), 0);
    EXPECT_FALSE(body.value("package_name", "").empty());
    EXPECT_TRUE(body.contains("purchase_date"));

    server.ReleaseStalled();
    ASSERT_TRUE(PumpUntil([&] { return !purchases.empty(); }));
    app.Advance(1.0);
    EXPECT_FALSE(PopupShown());
    // Taken: the store forgets the purchase, and the purse holds the offer once.
    EXPECT_THAT(purchaser->Store().PendingPurchases(), IsEmpty());
    EXPECT_THAT(purchases, ElementsAre("purchase"));
    EXPECT_THAT(Purse(), ElementsAre(350, 85, 3, 4, 4));
    EXPECT_THAT(Reports(), SizeIs(1));
}

TEST_F(StorePurchaseReportTest, ARefusedReportShowsTheErrorAndTheStoreKeepsThePurchaseForTheNextStart)
{
    reportAnswer = FakeResponse::ApiError(400, "receipt refused");
    OpenAndBuy();
    ASSERT_TRUE(PumpUntil([&] { return Toast() == "There has been an error. Please, try again"; }));
    app.Advance(1.0);
    EXPECT_FALSE(PopupShown());
    EXPECT_THAT(purchases, IsEmpty());
    ASSERT_THAT(purchaser->Store().PendingPurchases(), SizeIs(1));
    const std::string transaction = purchaser->Store().PendingPurchases().front().transactionId;

    // The next start hands the purchase over again with no screen waiting: it is reported for the
    // offer's product and, once taken, let go.
    reportAnswer = FakeResponse::Json(Result(static_cast<int>(EconomyItem::HARD_COIN), 0, 0));
    Start(purchaser);
    ASSERT_TRUE(PumpUntil([&] { return purchaser->Store().PendingPurchases().empty(); }));
    const auto reports = Reports();
    ASSERT_THAT(reports, SizeIs(2));
    EXPECT_EQ(reports.back().Param("item"), "spring_pack");
    EXPECT_EQ(nlohmann::json::parse(reports.back().body).value("transaction_id", ""), transaction);
    EXPECT_EQ(Sent("check_session"), 1U);
}

// The coin packs report their purchases the same way, under the pack's id; the server credits the
// coins, and the popup asked to close after a purchase closes.
TEST_F(StorePurchaseReportTest, APaidCoinPackIsReportedUnderItsIdAndCreditedByTheAnswer)
{
    reportAnswer = FakeResponse::Json(Result(static_cast<int>(EconomyItem::HARD_COIN), 100, 0));
    Core::popupManager->ShowInAppPurchasableItems(true);
    app.Advance(1.0);
    const std::string row = PartPath({ShopTemplates::IN_APP_POPUP, ShopTemplates::RowPath(0)});
    driver.Tap(PartPath({row, ShopTemplates::ROW_PRICE}));
    ASSERT_TRUE(PumpUntil([&] { return !purchases.empty(); }));
    app.Advance(1.0);
    ASSERT_THAT(Reports(), SizeIs(1));
    EXPECT_EQ(Reports().front().Param("item"), "pack_small");
    EXPECT_EQ(nlohmann::json::parse(Reports().front().body).value("product_id", ""), "coins_small");
    EXPECT_THAT(purchaser->Store().PendingPurchases(), IsEmpty());
    EXPECT_EQ(Core::GameData->Team->HardCoinBalance(), 200);
    EXPECT_FALSE(driver.Visible(ShopTemplates::IN_APP_POPUP));
}

} // namespace
