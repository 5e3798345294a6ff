/*
 * Exercises the contract tab of the player details popup: renewing, selling at once, putting a
 * player up for auction and withdrawing him. A typical test opens a player, taps an action and its
 * confirmation, and pumps until the server's answer shows on the tab. It then checks the requests
 * sent, the squad, the balance and which buttons can be used. The fake server answers from fixture
 * files, so the expected amounts depend on those files and on the loaded team.
 */
#include "PlayerDetailsFixture.h"

#include "support/ScreenShot.h"

#include "market/currency/EconomyParticle.h"
#include "platform/gui/Slider.h"
#include "server/currency/EconomyParticlesTemplates.h"
#include "ui/navigation/MainFrameTemplates.h"

#include <gmock/gmock.h>

using testsupport::FakeResponse;

namespace {

class ContractActionsTest : public PlayerDetailsFixture {
protected:
    void OpenContract(const std::shared_ptr<PlayerModel>& player)
    {
        Open(player);
        ShowTab(T::USER_SQUAD_TABS, T::CONTRACT_TAB);
    }

    std::string Contract(const char* path) { return Tab(T::CONTRACT_TAB, path); }
    // Each confirmation has an accept button of the same name, so the path must include the
    // confirmation it belongs to.
    std::string Accept(const char* confirmation) { return Contract(confirmation) + "/" + T::ACCEPT; }

    bool Interactable(const char* path) { return driver.Interactable(Contract(path)); }
    bool Shown(const char* path) { return driver.Visible(Contract(path)); }

    // Has to be called before the tap that sends the request.
    void Answer(const std::string& req, const std::string& fixture)
    {
        server.Answer(req, FakeResponse::Json(FixtureText(fixture)));
    }
};

TEST_F(ContractActionsTest, TheButtonsFollowTheSeasonsLeftAndTheAuction)
{
    struct Case {
        int years;
        bool onAuction;
        bool renew;
        bool sellNow;
        bool sellAtAuction;
        bool withdrawShown;
        std::string text;
    };
    // The cases lie on both sides of the limits. Renewal is refused at three seasons and allowed
    // at two, and an expired contract can be renewed but not sold. One season left would allow a
    // renewal, so the last case shows that the auction alone blocks it, along with the sale.
    const Case cases[] = {
        {3, false, false, true, true, false, "Expires in 3 season(s)"},
        {2, false, true, true, true, false, "Expires in 2 season(s)"},
        {0, false, true, false, false, false,
            "The contract has expired. Player will leave the club soon if you do not renew it."},
        {1, true, false, false, false, true, "Expires in 1 season(s)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.years) + (c.onAuction ? " on auction" : ""));
        auto player = Player("p7");
        // Both values are set in each round, because the rounds use the same player.
        player->ContractExpireYears = c.years;
        player->OnAuction = c.onAuction;
        OpenContract(player);
        EXPECT_EQ(driver.Text(Contract(T::CONTRACT_TEXT)), c.text);
        EXPECT_EQ(Interactable(T::RENEW_BUTTON), c.renew);
        EXPECT_EQ(Interactable(T::SELL_NOW_BUTTON), c.sellNow);
        EXPECT_EQ(Shown(T::SELL_AT_AUCTION_BUTTON), !c.onAuction);
        // The auction button gives way to the withdraw button, so whether it can be tapped is
        // asked only while it is shown.
        if (!c.onAuction) {
            EXPECT_EQ(Interactable(T::SELL_AT_AUCTION_BUTTON), c.sellAtAuction);
        }
        EXPECT_EQ(Shown(T::CANCEL_AUCTION_BUTTON), c.withdrawShown);
        Core::hardwareBackButtonBehavior->DismissTopItem();
        app.Advance(1.0);
        // The old popup must be gone before the next round opens one, or the same paths could lead
        // to the old tab.
        ASSERT_FALSE(driver.Exists(T::DETAILS_POPUP));
    }
}

TEST_F(ContractActionsTest, ARenewalSendsOneRequestHoweverOftenAcceptIsTappedAndRedrawsFromTheAnswer)
{
    Answer("player_renew", "details_player_renew.json");
    OpenContract(Player("p7"));
    TapAndWait(Contract(T::RENEW_BUTTON));
    EXPECT_EQ(driver.Text(Contract(T::RENEW_DURATION)), "3 seasons");
    testsupport::ScreenShot::Take(driver, "player_details_contract_renew.png");
    // A double tap: the accept button spins and locks at the first, so the second does nothing.
    driver.Tap(Accept(T::RENEW_CONFIRMATION));
    driver.Tap(Accept(T::RENEW_CONFIRMATION));
    EXPECT_FALSE(driver.Interactable(Accept(T::RENEW_CONFIRMATION)));
    // The lock covers the whole tab, not just the accept button, so no sale can start while the
    // renewal is under way.
    EXPECT_FALSE(Interactable(T::SELL_NOW_BUTTON));
    // The text changes only with the answer, so this also marks the end of the request.
    ASSERT_TRUE(PumpUntil([&] { return driver.Text(Contract(T::CONTRACT_TEXT)) == "Expires in 3 season(s)"; }));
    EXPECT_EQ(Sent("player_renew"), 1u);
    EXPECT_EQ(server.Requests().back().Param("player"), "p7");
    // The renewed contract has three seasons: no renewal now.
    EXPECT_FALSE(Interactable(T::RENEW_BUTTON));
    EXPECT_TRUE(Interactable(T::SELL_NOW_BUTTON));
    // The balance starts at 5.0, as the refused sale below shows, so the renewal has taken 0.5.
    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, 4.5f);
}

TEST_F(ContractActionsTest, ARenewalWithoutTheBonusInSoftCoinsSendsNothing)
{
    // Less than the 0.5 that a renewal takes.
    Core::GameData->Team->SoftCoinsBalance = 0.2f;
    OpenContract(Player("p7"));
    TapAndWait(Contract(T::RENEW_BUTTON));
    TapAndWait(Accept(T::RENEW_CONFIRMATION));
    // The condition is never true, so this pumps until its limit runs out and gives an unwanted
    // request time to reach the server.
    PumpUntil([] { return false; }, 10);
    EXPECT_EQ(Sent("player_renew"), 0u);
    EXPECT_TRUE(Interactable(T::RENEW_BUTTON));
    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, 0.2f);
}

TEST_F(ContractActionsTest, ASaleRemovesThePlayerAddsTheGainAndClosesThePopupWithACoinShower)
{
    auto topBar = platform::engine::Instantiate(MainFrameTemplates::TopBar());
    auto layer = platform::engine::Instantiate(EconomyParticlesTemplates::Layer());
    // The coins need a layer to fly in and a counter to fly to, so both are created and bound
    // before the sale.
    EconomyParticlesTemplates::BindCounters(*layer, *topBar);
    Answer("player_sell_now", "details_player_sell_now.json");
    OpenContract(Player("p7"));
    EXPECT_THAT(driver.Text(Contract(T::SELL_NOW_GAIN)), testing::HasSubstr("1.20"));
    TapAndWait(Contract(T::SELL_NOW_BUTTON));
    driver.Tap(Accept(T::SELL_NOW_CONFIRMATION));
    driver.Tap(Accept(T::SELL_NOW_CONFIRMATION));
    // The player leaves the squad only with the answer, which makes his absence the sign that it
    // has arrived.
    ASSERT_TRUE(PumpUntil([&] { return Player("p7") == nullptr; }));
    // The gain flies from the sell button to the soft-coin counter, shared among the coins.
    float carried = 0;
    int flying = 0;
    // Counted before time is advanced, while the coins are still in the air. The layer also holds
    // idle coins, which are skipped.
    for (const auto& coin : layer->GetComponentsInChildren<EconomyParticle>(true)) {
        if (!coin->Flying()) continue;
        ++flying;
        carried += coin->amountCarrying;
    }
    EXPECT_GT(flying, 1);
    // The shares are floats, so their sum may miss 1.2 by a rounding error.
    EXPECT_NEAR(carried, 1.2f, 1e-4f);
    // The popup closes with its animation.
    app.Advance(1.0);
    EXPECT_FALSE(driver.Exists(T::DETAILS_POPUP));
    EXPECT_EQ(Sent("player_sell_now"), 1u);
    // The squad had 17 players, and the balance below is the 5.0 from before plus the gain of 1.2.
    EXPECT_EQ(Core::GameData->Team->Players.size(), 16u);
    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, 6.2f);
}

TEST_F(ContractActionsTest, ARefusedSaleKeepsSquadBalanceAndPopupAndGivesTheButtonsBack)
{
    Answer("player_sell_now", "details_player_refused.json");
    OpenContract(Player("p7"));
    TapAndWait(Contract(T::SELL_NOW_BUTTON));
    driver.Tap(Accept(T::SELL_NOW_CONFIRMATION));
    // The toast is the sign that the refusal has arrived. Nothing else on the tab changes in a way
    // the test could wait for.
    ASSERT_TRUE(PumpUntil([&] { return Toast() == "This player cannot be sold right now"; }));
    app.Advance(0.5);
    EXPECT_TRUE(driver.Exists(T::DETAILS_POPUP));
    EXPECT_NE(Player("p7"), nullptr);
    EXPECT_EQ(Core::GameData->Team->Players.size(), 17u);
    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, 5.0f);
    EXPECT_TRUE(Interactable(T::SELL_NOW_BUTTON));
    EXPECT_TRUE(Interactable(T::RENEW_BUTTON));
    // The confirmation stays open with its buttons back, so the user may try again.
    EXPECT_TRUE(driver.Interactable(Accept(T::SELL_NOW_CONFIRMATION)));
}

TEST_F(ContractActionsTest, SixteenTradablePlayersMaySellOneAndFifteenMayNot)
{
    // A refusal leaves the squad and the popup as they were, so a second attempt can follow in the
    // same popup.
    server.Answer("player_sell_now", FakeResponse::Json(FixtureText("details_player_refused.json")));
    OpenContract(Player("p7"));
    TapAndWait(Contract(T::SELL_NOW_BUTTON));
    TapAndWait(Accept(T::SELL_NOW_CONFIRMATION));
    ASSERT_TRUE(PumpUntil([&] { return Sent("player_sell_now") == 1; }));
    // Accept stays locked until the answer is handled. A second tap before that would be lost, and
    // the toast expected below would not appear.
    PumpUntil([&] { return Interactable(T::SELL_NOW_BUTTON); });

    // Players on auction remain in the squad list but do not count towards the smallest squad
    // allowed, so two of them are enough to block the sale.
    Player("p2")->OnAuction = true;
    Player("p3")->OnAuction = true;
    TapAndWait(Accept(T::SELL_NOW_CONFIRMATION));
    PumpUntil([] { return false; }, 10);
    // Still the one request from the first attempt: the second is stopped on the device, before
    // anything is sent.
    EXPECT_EQ(Sent("player_sell_now"), 1u);
    EXPECT_EQ(Toast(), "Your squad cannot have fewer players");
}

TEST_F(ContractActionsTest, TheStartPriceRunsFromSeventyToNinetyFivePerCentAndTheSliderValueIsSent)
{
    Answer("player_sell_on_auction", "details_player_sell_on_auction.json");
    OpenContract(Player("p7"));
    TapAndWait(Contract(T::SELL_AT_AUCTION_BUTTON));
    auto& slider = driver.Part<platform::gui::Slider>(Contract(T::AUCTION_PRICE_SLIDER));
    // The limits fit a price of 2.0, of which 70 per cent is 1.4 and 95 per cent is 1.9. The
    // slider starts at 1.6, which is 80 per cent.
    EXPECT_FLOAT_EQ(slider.minValue, 1.4f);
    EXPECT_FLOAT_EQ(slider.maxValue, 1.9f);
    EXPECT_FLOAT_EQ(slider.Value(), 1.6f);
    EXPECT_THAT(driver.Text(Contract(T::AUCTION_INITIAL_PRICE)), testing::HasSubstr("1.60"));
    testsupport::ScreenShot::Take(driver, "player_details_contract_auction.png");
    // Dragged to its right end: the highest start price.
    driver.Drag(Contract(T::AUCTION_PRICE_SLIDER), {600, 0});
    app.Advance(0.2);
    EXPECT_FLOAT_EQ(slider.Value(), 1.9f);
    EXPECT_THAT(driver.Text(Contract(T::AUCTION_INITIAL_PRICE)), testing::HasSubstr("1.90"));
    driver.Tap(Accept(T::AUCTION_CONFIRMATION));
    // The withdraw button replaces the auction button only when the answer is in, so its
    // appearance ends the wait.
    ASSERT_TRUE(PumpUntil([&] { return Shown(T::CANCEL_AUCTION_BUTTON); }));
    EXPECT_EQ(Sent("player_sell_on_auction"), 1u);
    // Sent without the trailing zero that the label shows, as "1.9" and not "1.90".
    EXPECT_EQ(server.Requests().back().Param("price"), "1.9");
    EXPECT_FALSE(Shown(T::SELL_AT_AUCTION_BUTTON));
    EXPECT_FALSE(Interactable(T::RENEW_BUTTON));
    EXPECT_TRUE(Player("p7")->OnAuction);
}

TEST_F(ContractActionsTest, WithdrawingFromAuctionTurnsTheButtonsBackOnceTheAnswerArrives)
{
    Answer("player_cancel_sell_on_auction", "details_player_cancel_sell_on_auction.json");
    // Set before the popup opens, so that the tab is drawn with the withdraw button.
    Player("p7")->OnAuction = true;
    OpenContract(Player("p7"));
    driver.Tap(Contract(T::CANCEL_AUCTION_BUTTON));
    // Withdrawing asks for no confirmation, so the button itself is locked while the request is
    // under way.
    EXPECT_FALSE(driver.Interactable(Contract(T::CANCEL_AUCTION_BUTTON)));
    ASSERT_TRUE(PumpUntil([&] { return Shown(T::SELL_AT_AUCTION_BUTTON); }));
    EXPECT_EQ(Sent("player_cancel_sell_on_auction"), 1u);
    EXPECT_FALSE(Shown(T::CANCEL_AUCTION_BUTTON));
    EXPECT_TRUE(Interactable(T::RENEW_BUTTON));
    EXPECT_TRUE(Interactable(T::SELL_NOW_BUTTON));
    EXPECT_FALSE(Player("p7")->OnAuction);
}

TEST_F(ContractActionsTest, AnAnswerAboutAnotherPlayerLeavesTheTabAsItIs)
{
    OpenContract(Player("p7"));
    auto other = std::make_shared<PlayerUpdateModel>();
    // A copy, so marking it as on auction leaves the squad's own p8 unchanged.
    other->Player = std::make_shared<PlayerModel>(*Player("p8"));
    other->Player->OnAuction = true;
    // Both events carry p8 while the tab shows p7. Without a check of the player, the first would
    // swap the auction buttons and the second would close the popup.
    Core::events->Trigger(EventSystems::DataReceived::PlayerPutOnAuction{other});
    Core::events->Trigger(EventSystems::DataReceived::PlayerSold{other});
    // Gives a popup that was wrongly closing time to disappear before the checks.
    app.Advance(0.5);
    EXPECT_TRUE(driver.Exists(T::DETAILS_POPUP));
    EXPECT_TRUE(Shown(T::SELL_AT_AUCTION_BUTTON));
    EXPECT_FALSE(Shown(T::CANCEL_AUCTION_BUTTON));
}

} // namespace
