/*
 * Plays through the shops where hard coins buy other goods, from the tap that opens one to the
 * answer of a fake server. Setup fills the game data with packs, binds the particle layer to the
 * top bar's counters and gives the local ad network short, fixed times. A test then opens a shop,
 * taps its rows and pumps frames while requests and answers cross threads. Results are checked in
 * the balances, the flying particles, the toasts and the requests the server recorded. Tests about
 * free packs start the ad manager themselves, after setting the conditions it should meet.
 */
#include "../players/PlayersSceneFixture.h"

#include "support/FramePump.h"
#include "support/ScreenShot.h"

#include "core/economy/EconomyItem.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizationManager.h"
#include "core/theme/Palette.h"
#include "market/currency/EconomyParticle.h"
#include "market/shop/ShopModel.h"
#include "market/videoads/VideoAdManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/RectTransform.h"
#include "platform/services/RewardedVideoNetwork.h"
#include "server/currency/EconomyParticlesTemplates.h"
#include "server/shop/ShopItemButton.h"
#include "server/shop/ShopPageTemplates.h"
#include "server/shop/ShopTemplates.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"

#include "support/UiFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using testsupport::FakeResponse;
using testsupport::PartPath;
using Shop = ShopTemplates;

// The hard-coin shop over the main scene with the top bar and its particles: four packs of each
// kind and a free pack per kind, the local ad network, the fake server's answers.
class HardCoinShopTest : public PlayersSceneFixture {
protected:
    void SetUp() override
    {
        PlayersSceneFixture::SetUp();
        // The starting balance the tests reckon with: it pays for any single pack, as the dearest
        // costs 40.
        Core::GameData->Manager->HardCoinBalance = 100;
        auto shop = std::make_shared<ShopModel>();
        // Fills a list with four packs that grow in step. For "sc" with 0.5 the ids run from sc-0
        // to sc-3, the rewards are 0.5, 1.0, 1.5 and 2.0, and the prices 10, 20, 30 and 40. Pack 1
        // is marked most popular and pack 3 best deal.
        const auto packs
            = [](std::vector<HardCoinPurchasableShopItemModel>& list, EconomyItem kind, const char* id, float reward) {
                  for (int i = 0; i < 4; ++i) {
                      // The reference is good for this round alone, since the next emplace_back
                      // may move the list's storage.
                      auto& pack = list.emplace_back();
                      pack.Id = std::string(id) + "-" + std::to_string(i);
                      pack.EconomyItem = kind;
                      pack.Reward = reward * float(i + 1);
                      pack.Price = 10 * (i + 1);
                      pack.BestDeal = i == 3;
                      pack.MostPopular = i == 1;
                  }
              };
        packs(shop->SoftCoinItems, EconomyItem::SOFT_COIN, "sc", 0.5f);
        packs(shop->ConsumibleMoraleItems, EconomyItem::CONSUMIBLE_MORALE, "cm", 3.0f);
        packs(shop->ConsumibleInjuryItems, EconomyItem::CONSUMIBLE_INJURY, "ci", 3.0f);
        packs(shop->ConsumibleConditionItems, EconomyItem::CONSUMIBLE_CONDITION, "cc", 3.0f);
        // The free pack is for soft coins and has no price set here. Its id is what the purchase
        // request must carry after a video.
        auto& video = shop->VideoRewardItems.emplace_back();
        video.Id = "video-coins";
        video.EconomyItem = EconomyItem::SOFT_COIN;
        video.Reward = 0.25f;
        Core::GameData->Shop = shop;
        topBar = platform::engine::Instantiate(MainFrameTemplates::TopBar());
        layer = platform::engine::Instantiate(EconomyParticlesTemplates::Layer());
        // The particles need to know where the counters are, so both the layer and the top bar
        // have to exist by now.
        EconomyParticlesTemplates::BindCounters(*layer, *topBar);
        ShopTemplates::AddShopOpeners(*topBar);
        network = platform::services::RewardedVideoNetwork::ForDataFolder();
        // A load of one second and a video of two are the basis for the waiting times in the video
        // tests.
        network->loadSeconds = 1.0f;
        network->videoSeconds = 2.0f;
        app.Advance(0.1);
    }

    // Kept out of SetUp so that a test can first switch off the network's videos or store a
    // used-up daily limit, and the manager then starts under those conditions.
    void StartVideoAds()
    {
        platform::engine::GameObject::Create("Video Ad Manager")->AddComponent<VideoAdManager>();
        app.Advance(0.1);
    }

    // Opens a shop through the popup manager, without the top bar, and lets a second pass so that
    // the popup is in place before it is tapped.
    void Open(EconomyItem kind, bool autoDismiss = false)
    {
        Core::popupManager->ShowHardCoinPurchasableItems(kind, autoDismiss);
        app.Advance(1.0);
    }

    // Paths start at the popup, so a helper result can be handed to the driver as it is.
    static std::string Part(std::string_view path) { return PartPath({Shop::HARD_COIN_POPUP, path}); }
    // Without a second argument this is the row itself, otherwise a part inside it.
    static std::string Row(std::size_t index, std::string_view path = "")
    {
        const std::string row = Part(Shop::RowPath(index));
        return path.empty() ? row : PartPath({row, path});
    }
    // An inline confirmation that has unfolded shows at its full height.
    bool Unfolded(std::size_t index) const
    {
        // The confirmation unfolds by its vertical scale, from folded up to 1. The limit of 0.99
        // allows for rounding at the end of the animation.
        return driver.Get(Row(index, Shop::ROW_CONFIRMATION))
                   .GetComponent<platform::gui::RectTransform>()
                   ->LocalScale()
                   .y
            > 0.99f;
    }
    // Counts by the particle's own state and not by its presence, because idle particles may
    // remain in the layer.
    int Flying() const
    {
        int flying = 0;
        for (const auto& particle : layer->GetComponentsInChildren<EconomyParticle>(true)) {
            flying += particle->Flying() ? 1 : 0;
        }
        return flying;
    }
    std::string Shown(const char* balance) const
    {
        return driver.Text(PartPath({MainFrameTemplates::TOP_BAR, MainFrameTemplates::TOP_BAR_CONTENT, balance,
            MainFrameTemplates::BALANCE_VALUE}));
    }
    // Builds the server's record of a purchase. Bought(1.0f, 20) gives a reward of 1.000000 and a
    // price of 20.000000, as to_string writes six decimals. The item type is fixed, so this answer
    // suits the soft-coin tests.
    static std::string Bought(float reward, float price)
    {
        return "{\"item_type\":1,\"reward\":" + std::to_string(reward) + ",\"price\":" + std::to_string(price) + "}";
    }
    // After the expected number has arrived it keeps pumping for a while on a condition that is
    // never met, so that a surplus request would still be counted by the test.
    void AwaitBuys(std::size_t count)
    {
        EXPECT_TRUE(PumpUntil([&] { return Sent("shop_buy") >= count; }));
        PumpUntil([] { return false; }, 20);
    }
    // Counts requests by their "req" parameter, whatever their result was.
    std::size_t Sent(const std::string& req) const
    {
        std::size_t sent = 0;
        for (const auto& request : server.Requests()) sent += request.Param("req") == req ? 1 : 0;
        return sent;
    }

    platform::engine::Ref<platform::engine::GameObject> topBar;
    platform::engine::Ref<platform::engine::GameObject> layer;
    std::shared_ptr<platform::services::RewardedVideoNetwork> network;
};

// The whole purchase as a player makes it: a tap unfolds a pack's confirmation (folding the other),
// a double tap on the accept buys once, the coins fly to the counter, which ends on the record.
TEST_F(HardCoinShopTest, APackBoughtOnceFliesIntoTheCounterThatEndsOnTheRecord)
{
    // The answer matches pack sc-1, the one bought below: a reward of 1.0 for a price of 20.
    server.Answer("shop_buy", FakeResponse::Json(Bought(1.0f, 20)));
    driver.Tap(
        PartPath({MainFrameTemplates::TOP_BAR, MainFrameTemplates::TOP_BAR_CONTENT, MainFrameTemplates::SOFT_COIN}));
    app.Advance(1.0);
    ASSERT_TRUE(driver.Exists(Shop::HARD_COIN_POPUP)) << "the cash counter opens its shop";
    EXPECT_EQ(driver.Text(Part(Shop::TITLE)), "Cash");
    EXPECT_TRUE(driver.Visible(Row(3, Shop::ROW_BEST_DEAL)));
    EXPECT_FALSE(driver.Visible(Row(0, Shop::ROW_BEST_DEAL)));
    EXPECT_TRUE(driver.Visible(Row(1, Shop::ROW_MOST_POPULAR)));
    const auto shot = testsupport::ScreenShot::Take(driver, "shop_hard_coin_soft_coins.png");
    // The screenshot was taken before any confirmation unfolded, so all rows are measured in their
    // resting layout.
    for (std::size_t i = 0; i < Shop::HARD_COIN_ROWS; ++i) {
        EXPECT_TRUE(shot.InsideScreen(Row(i))) << i;
        EXPECT_GT(shot.ShareNear(Row(i, Shop::ROW_PRICE), Palette::ACCEPT), 0.4f) << i;
    }

    driver.Tap(Row(0, Shop::ROW_PRICE));
    app.Advance(0.5);
    EXPECT_TRUE(Unfolded(0));
    driver.Tap(Row(1, Shop::ROW_PRICE));
    app.Advance(0.5);
    EXPECT_FALSE(Unfolded(0)) << "one confirmation at a time";
    ASSERT_TRUE(Unfolded(1));

    driver.Tap(Row(1, Shop::ROW_CONFIRM));
    // Checked right after the tap, with no frame in between: the button has to be locked at once,
    // or the second tap below could buy again.
    EXPECT_FALSE(driver.Interactable(Row(1, Shop::ROW_CONFIRM))) << "the accept spins until the answer";
    driver.Tap(Row(1, Shop::ROW_CONFIRM));
    AwaitBuys(1);
    EXPECT_EQ(Sent("shop_buy"), 1U);
    // The last request is the purchase, and its item shows that the tapped row, not the one
    // unfolded first, was bought.
    EXPECT_EQ(server.Requests().back().Param("item"), "sc-1");
    ASSERT_TRUE(PumpUntil([&] { return Flying() > 0; }));
    // Long enough for the coins to be in the air for the picture, but short of their landing.
    app.Advance(0.4);
    testsupport::ScreenShot::Take(driver, "shop_coin_particles_after_purchase.png");
    EXPECT_TRUE(driver.Exists(Shop::HARD_COIN_POPUP)) << "opened from the counter, the shop stays for more";

    app.Advance(5.0);
    EXPECT_EQ(Flying(), 0);
    // The balance in the game data and the counter on screen are checked separately, because the
    // counter moves with the particles and could stop short of the true value. The hard coins go
    // from 100 to 80, the price of 20.
    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, 6.0f);
    EXPECT_EQ(Shown(MainFrameTemplates::SOFT_COIN), "6.00 M");
    EXPECT_EQ(Shown(MainFrameTemplates::HARD_COIN), "80");
}

// A refusal must leave the player where they were: nothing deducted, nothing flying, and the shop
// open with a working button for another try.
TEST_F(HardCoinShopTest, ARefusedPurchaseToastsAndGivesTheButtonsBackWithTheBalancesUnchanged)
{
    // The server's own words, "no", are not what the player sees. The toast below has the general
    // error text.
    server.Answer("shop_buy", FakeResponse::ApiError(7, "no"));
    Open(EconomyItem::CONSUMIBLE_MORALE);
    driver.Tap(Row(2, Shop::ROW_PRICE));
    app.Advance(0.5);
    driver.Tap(Row(2, Shop::ROW_CONFIRM));
    AwaitBuys(1);
    // The refusal comes back from the server's thread.
    EXPECT_TRUE(PumpUntil([&] { return !Toast().empty(); }));
    EXPECT_EQ(Toast(), "There has been an error. Please, try again");
    EXPECT_TRUE(driver.Interactable(Row(2, Shop::ROW_CONFIRM)));
    EXPECT_EQ(Flying(), 0);
    // Pack 2 costs 30, so a deduction made before the answer and not taken back would show here as
    // 70.
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 100);
    EXPECT_TRUE(driver.Exists(Shop::HARD_COIN_POPUP));
}

TEST_F(HardCoinShopTest, TooFewTokensLeaveTheConfirmationOpenUnderTheirPrompt)
{
    // Five tokens are fewer than the 10 that the cheapest pack costs, so the purchase has to stop
    // on the client.
    Core::GameData->Manager->HardCoinBalance = 5;
    Open(EconomyItem::CONSUMIBLE_INJURY);
    driver.Tap(Row(0, Shop::ROW_PRICE));
    app.Advance(0.5);
    driver.Tap(Row(0, Shop::ROW_CONFIRM));
    app.Advance(0.5);
    EXPECT_TRUE(driver.Exists(PopupTemplates::CONFIRMATION_POPUP)) << "the not-enough prompt";
    // The prompt lies over the shop and the confirmation stays unfolded beneath it, with its
    // button usable again.
    EXPECT_TRUE(Unfolded(0));
    EXPECT_TRUE(driver.Interactable(Row(0, Shop::ROW_CONFIRM)));
    // The shortfall is found before anything is sent, so the server never hears of the attempt.
    EXPECT_EQ(Sent("shop_buy"), 0U);
}

TEST_F(HardCoinShopTest, AKindWithoutPacksToastsAndCloses)
{
    // Setup fills no list of packs for hard coins, so this kind has nothing to show and the popup
    // must close by itself.
    for (const EconomyItem kind : {EconomyItem::HARD_COIN}) {
        Open(kind);
        EXPECT_FALSE(driver.Exists(Shop::HARD_COIN_POPUP));
        EXPECT_EQ(Toast(), "There has been an error. Please, try again");
    }
    // A shop model that is missing altogether has to end the same way, without a popup and without
    // a crash.
    Core::GameData->Shop = nullptr;
    Open(EconomyItem::SOFT_COIN);
    EXPECT_FALSE(driver.Exists(Shop::HARD_COIN_POPUP));
}

// The free pack: a watched video buys it, a video that cannot be had hides the button, and the
// day's limit hides the row from the start.
TEST_F(HardCoinShopTest, TheFreePackComesWithAWatchedVideoWithinTheDailyLimit)
{
    // The price in this answer is 0, as the video pays for the pack.
    server.Answer("shop_buy", FakeResponse::Json(Bought(0.25f, 0)));
    StartVideoAds();
    Open(EconomyItem::SOFT_COIN);
    ASSERT_TRUE(driver.Visible(Part(Shop::FREE_ITEM)));
    EXPECT_FALSE(driver.Text(Part(Shop::FREE_ITEM_REWARD)).empty());
    // Longer than the one second a load takes, so the video is ready when its button is tapped.
    app.Advance(1.5);
    testsupport::ScreenShot::Take(driver, "shop_hard_coin_free_pack.png");
    driver.Tap(Part(Shop::FREE_ITEM_VIDEO));
    // Covers the two seconds of the video with time to spare. The purchase is sent after it has
    // been watched.
    app.Advance(3.0);
    AwaitBuys(1);
    EXPECT_EQ(server.Requests().back().Param("item"), "video-coins");
    EXPECT_TRUE(PumpUntil([&] { return Flying() > 0; }));
    // A watched video counts towards the day's limit, which another test fills up.
    EXPECT_EQ(Core::videoAdManager->CurrentVideoAdsConsumed(), 1);
}

// A network without videos answers each load with a failure: the free pack's button goes with a
// toast, both while the network is on its first load and once it has given up and is asked again.
TEST_F(HardCoinShopTest, WithoutVideosTheFreePacksButtonGoes)
{
    // Set before the manager starts, so that even its first load fails.
    network->SetFill(false);
    StartVideoAds();
    // Visible is asked afresh on each call, so the same check can serve as the wait's condition.
    const auto hidden = [&] { return !driver.Visible(Part(Shop::FREE_ITEM_VIDEO)); };
    for (const char* when : {"first load", "asked again"}) {
        SCOPED_TRACE(when);
        Open(EconomyItem::SOFT_COIN);
        ASSERT_TRUE(driver.Exists(Shop::HARD_COIN_POPUP));
        // Frames of a thirtieth of a second let game time run ahead of real time: 600 of them make
        // 20 seconds, enough for repeated load attempts to be given up.
        EXPECT_TRUE(testsupport::PumpFramesUntil(app, hidden, 600, std::chrono::seconds(30), 1.0f / 30.0f));
        EXPECT_FALSE(driver.Visible(Part(Shop::FREE_ITEM_LABEL))) << "no free pack is promised without its video";
        EXPECT_EQ(Toast(), "No video available right now. Please try again later");
        testsupport::ScreenShot::Take(driver, "shop_hard_coin_without_videos.png");
        // The shop has to be closed before the next round, so that the second opening asks the
        // network anew.
        driver.PressBack();
        app.Advance(1.0);
        ASSERT_FALSE(driver.Exists(Shop::HARD_COIN_POPUP));
    }
    EXPECT_EQ(Sent("shop_buy"), 0U);
    // A video that never played must not use up any of the daily allowance.
    EXPECT_EQ(Core::videoAdManager->CurrentVideoAdsConsumed(), 0);
}

TEST_F(HardCoinShopTest, AtTheDailyLimitTheFreePackIsHiddenFromTheStart)
{
    // The count and the date belong together: 20 videos with today's date mean that the limit is
    // reached, and the date comes from the test's clock so that it falls on the current day.
    Core::preferences->SetInt(Preferences::PrefKey::VIDEO_ADS_COUNT, 20);
    Core::preferences->SetDateTime(Preferences::PrefKey::LAST_VIDEO_AD_DATE, localNow.load());
    StartVideoAds();
    // Confirms the starting condition, as a hidden row would otherwise prove nothing about the
    // limit.
    ASSERT_TRUE(Core::videoAdManager->IsVideoAdsLimitReached());
    Open(EconomyItem::SOFT_COIN);
    ASSERT_TRUE(driver.Exists(Shop::HARD_COIN_POPUP));
    EXPECT_FALSE(driver.Visible(Part(Shop::FREE_ITEM)));
}

// The shop page as a player reaches it from the bottom menu: one button per currency in its own
// colours with its title, each opening its shop; the titles follow the language.
TEST_F(HardCoinShopTest, TheShopPageHasAButtonPerCurrencyThatOpensItsShop)
{
    using Frame = MainFrameTemplates;
    using Page = ShopPageTemplates;
    // The shop page is added to the main frame after that exists, and a frame's time passes before
    // the menu is tapped.
    auto frame = platform::engine::Instantiate(Frame::MainFrame());
    Page::AddToShopPage(*frame);
    app.Advance(0.1);
    driver.Tap(PartPath({Frame::MAIN_FRAME, Frame::MENU_BUTTONS, Frame::PAGE_NAMES[0]}));
    app.Advance(1.0);

    struct Case {
        const char* button;
        platform::render::Color colour;
        const char* title;
        const char* popup;
    };
    // Tokens open the in-app popup, while the other four currencies share one popup and are told
    // apart by its title.
    const Case cases[] = {
        {Page::HARD_COIN, Palette::HARD_COIN, "Tokens", Shop::IN_APP_POPUP},
        {Page::SOFT_COIN, Palette::SOFT_COIN, "Cash", Shop::HARD_COIN_POPUP},
        {Page::CONDITION, Palette::CONDITION, "Fitness drinks", Shop::HARD_COIN_POPUP},
        {Page::MORALE, Palette::MORALE, "Morale boosts", Shop::HARD_COIN_POPUP},
        {Page::INJURIES, Palette::INJURY, "Healing kits", Shop::HARD_COIN_POPUP},
    };
    // The page sits deep in the frame, so the long path is built in one place, with an optional
    // part inside the button.
    const auto button = [](const char* name, std::string_view part = "") {
        const std::string path
            = PartPath({Frame::MAIN_FRAME, Frame::PAGES, Frame::PAGE_NAMES[0], "Body", Page::SHOP_PAGE, name});
        return part.empty() ? path : PartPath({path, part});
    };
    // Taken once before the loop, while no popup covers the buttons, and then used to judge all
    // five.
    const auto shot = testsupport::ScreenShot::Take(driver, "shop_page.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(driver.Text(button(c.button, ShopItemButton::TITLE)), c.title);
        EXPECT_TRUE(shot.InsideScreen(button(c.button)));
        EXPECT_GT(shot.ShareNear(button(c.button), c.colour), 0.3f) << "the background of its kind";
        driver.Tap(button(c.button));
        app.Advance(1.0);
        ASSERT_TRUE(driver.Exists(c.popup));
        // The in-app popup is left out, since the title path belongs to the shared one.
        if (c.popup == Shop::HARD_COIN_POPUP) {
            EXPECT_EQ(driver.Text(Part(Shop::TITLE)), c.title);
        }
        driver.PressBack();
        app.Advance(1.0);
        // A popup still open would take the tap meant for the next button.
        ASSERT_FALSE(driver.Exists(c.popup));
    }

    Core::localizationManager->LoadStrings(UiFixture::LanguageFile("de"));
    // Loading the strings alone does not tell the buttons anything here. The event makes them read
    // their titles again, and the checks follow without a frame in between.
    Core::events->Trigger<EventSystems::LanguageUpdated>();
    EXPECT_EQ(driver.Text(button(Page::SOFT_COIN, ShopItemButton::TITLE)), "Geld");
    EXPECT_EQ(driver.Text(button(Page::HARD_COIN, ShopItemButton::TITLE)), "Token");
}

} // namespace
