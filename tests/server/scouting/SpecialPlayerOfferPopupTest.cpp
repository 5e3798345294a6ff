/*
 * Shows the special player offer popup over the squad page and buys from it through the fake
 * server. The offer is placed in the game data before the popup is asked for, because the call
 * that shows it takes no arguments. One test follows a purchase to the squad, the purse and the
 * closing popup; the other checks that a refusal or a short purse leaves things as they were.
 */
#include "../selectors/SquadPageFixture.h"

#include "support/ScreenShot.h"

#include "market/offers/SpecialPlayerOfferModel.h"
#include "platform/gui/Ui.h"
#include "server/signing/SigningTemplates.h"
#include "server/signing/SpecialPlayerOfferPopupController.h"

#include <gmock/gmock.h>

namespace {

using Parts = SigningTemplates;

class SpecialPlayerOfferPopupTest : public SquadPageFixture {
protected:
    // The price of 9 against a balance of 12 sets the sums: a purchase leaves 3, while the later
    // balance of 8 is one coin short.
    void SetUp() override
    {
        SquadPageFixture::SetUp();
        auto offer = std::make_shared<SpecialPlayerOfferModel>();
        offer->Title = "A captain for the run-in";
        offer->Description = "He leads by example";
        offer->HardCoinPrice = 9;
        offer->Player = std::make_shared<PlayerModel>();
        offer->Player->Id = "sp1";
        offer->Player->Uid = "u-sp1";
        offer->Player->Name = "Special, Sam";
        Core::GameData->SpecialPlayerOffer = offer;
        Core::GameData->Manager->HardCoinBalance = 12;
        Core::popupManager->ShowSpecialPlayerOfferPopup();
        app.Advance(1.0);
    }

    static std::string Part(const char* part) { return std::string(Parts::OFFER_POPUP) + "/" + part; }
    // Existence is asked first, so visibility is looked up only while the popup is there.
    bool Open() { return driver.Exists(Parts::OFFER_POPUP) && driver.Visible(Part(Parts::OFFER_TITLE)); }

    std::size_t Count(const std::string& req) const
    {
        std::size_t n = 0;
        for (const auto& r : server.Requests()) n += r.Param("req") == req ? 1 : 0;
        return n;
    }
};

TEST_F(SpecialPlayerOfferPopupTest, ShowsTheOfferAndABoughtPlayerJoinsTheSquadOnce)
{
    EXPECT_EQ(driver.Text(Part(Parts::OFFER_TITLE)), "A captain for the run-in");
    EXPECT_EQ(driver.Text(Part(Parts::OFFER_DESCRIPTION)), "He leads by example");
    // The purchase goes out under the request name "unknow", spelled just so; the answer and the
    // counts must use the same string.
    server.Answer("unknow",
        testsupport::FakeResponse::Json(
            R"({"player":{"id":"sp1","uid":"u-sp1","name":"Special, Sam"},"hard_coin_cost":9})"));
    driver.Tap(Part(Parts::OFFER_BUY));
    driver.Tap(Part(Parts::OFFER_BUY));
    // Five players come from the base fixture, and the bought one makes six.
    ASSERT_TRUE(PumpUntil([&] { return SquadIds().size() == 6u; }));
    app.Advance(1.0);
    EXPECT_EQ(Count("unknow"), 1u);
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 3);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Core::GameData->SpecialPlayerOffer) << "the offer itself stays as the server sent it";
}

TEST_F(SpecialPlayerOfferPopupTest, ARefusalOrTooFewCoinsLeaveThePopupOpenAndTheSquadAsItWas)
{
    server.Answer("unknow", testsupport::FakeResponse::ApiError(16, "Not enough balance"));
    driver.Tap(Part(Parts::OFFER_BUY));
    ASSERT_TRUE(PumpUntil([&] { return !Toast().empty(); }));
    EXPECT_EQ(Count("unknow"), 1u);
    EXPECT_TRUE(Open());
    // The toast carries a general text here, not the message the server sent.
    EXPECT_EQ(Toast(), "There has been an error. Please, try again");
    // With 8 coins for a price of 9 the tap sends no request, so the count stays at the one
    // refused before.
    Core::GameData->Manager->HardCoinBalance = 8;
    driver.Tap(Part(Parts::OFFER_BUY));
    app.Advance(1.0);
    EXPECT_EQ(Count("unknow"), 1u);
    EXPECT_EQ(SquadIds().size(), 5u);
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 8);
}

} // namespace
