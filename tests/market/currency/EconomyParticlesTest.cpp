/*
 * Checks that gains shown as flying particles leave the top bar counters on the balance held in
 * the team record. The fixture builds a top bar and a particle layer, binds the two, then takes
 * the pool from Core and the hard coin counter from the bar. A gain travels two ways: the pool
 * throws particles that carry shares of it, while the record in Core::GameData takes the whole
 * amount. Tests then let time pass and compare the counter's text with the record. The order in
 * SetUp matters, because its later lookups rely on objects made earlier.
 */
#include "support/InitialDownload.h"
#include "support/UiFixture.h"

#include "core/economy/EconomyItem.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "market/currency/CurrencyTopBarItemController.h"
#include "market/currency/EconomyParticle.h"
#include "market/currency/EconomyParticlesPool.h"
#include "market/currency/UserEconomyBalanceChanged.h"
#include "market/dailyrewards/DailyRewardModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "server/currency/EconomyParticlesTemplates.h"
#include "server/gamedata/GameData.h"
#include "squad/models/TeamModel.h"
#include "ui/navigation/MainFrameTemplates.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using platform::engine::GameObject;
using platform::engine::Ref;
using Frame = MainFrameTemplates;

class EconomyParticlesTest : public UiFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the download below is loaded into its app.
        UiFixture::SetUp();
        // A fixed seed makes random choices repeat from run to run, so position and timing checks
        // do not vary.
        platform::engine::Random::Seed(7);
        // Expected texts below start from these balances: 120 hard coins, 2.0 soft coins and 3 for
        // morale. A fatal failure here ends SetUp, and the test body is then not run.
        ASSERT_TRUE(testsupport::InitialDownload().HardCoins(120).SoftCoins(2.0).Consumables(1, 2, 3).Load(app));
        topBar = platform::engine::Instantiate(MainFrameTemplates::TopBar());
        layer = platform::engine::Instantiate(EconomyParticlesTemplates::Layer());
        // Binding needs both objects, so it follows the two Instantiate calls and comes before the
        // first frame.
        EconomyParticlesTemplates::BindCounters(*layer, *topBar);
        UiFixture::Frame();
        pool = Core::economyParticlesPool;
        ASSERT_TRUE(pool);
        balances = topBar->GetComponentInChildren<UserEconomyBalanceChanged>();
        ASSERT_TRUE(balances);
        hard = balances->CounterOf(EconomyItem::HARD_COIN);
        ASSERT_TRUE(hard);
    }

    // Reads the text on screen by its path in the top bar, not the counter's own value, so
    // formatting such as the M suffix and the display limit is covered too.
    std::string Shown(const char* balance)
    {
        return driver.Text(
            testsupport::PartPath({Frame::TOP_BAR, Frame::TOP_BAR_CONTENT, balance, Frame::BALANCE_VALUE}));
    }

    static platform::math::Rect Origin() { return {400, 900, 200, 120}; }

    // A gain as a purchase makes it: the particles fly at once, the record follows.
    void Gain(int coins)
    {
        // Both calls take the same amount, so the shares in flight add up to what the record
        // gains. A test that needs only one half calls the pool or the team directly.
        pool->ThrowParticles(EconomyItem::HARD_COIN, Origin(), float(coins));
        Core::GameData->Team->AddHardCoin(coins);
    }

    int FlyingCount() const
    {
        int flying = 0;
        // The search also returns particles that are not in flight, so the Flying() check decides
        // the count.
        for (const auto& p : layer->GetComponentsInChildren<EconomyParticle>(true)) flying += p->Flying() ? 1 : 0;
        return flying;
    }

    Ref<GameObject> topBar;
    // One test destroys this while particles fly, and from then on reads only the top bar.
    Ref<GameObject> layer;
    Ref<EconomyParticlesPool> pool;
    Ref<UserEconomyBalanceChanged> balances;
    Ref<CurrencyTopBarItemController> hard;
};

// Needs no scene, as both functions under test are static. The count from ParticleCount is passed
// on to Shares, the two steps by which a gain is divided.
TEST(EconomyParticlesShares, CountsAndSharesAddUpToTheGain)
{
    struct Case {
        EconomyItem kind;
        float total;
        std::vector<float> shares;
    };
    // Twenty hard coins are split over 15 particles in whole coins: fourteen carry 1 and the last
    // carries the remaining 6, so 14 + 6 = 20.
    const std::vector<float> twenty = [] {
        std::vector<float> s(15, 1.0f);
        s.back() = 6.0f;
        return s;
    }();
    // Soft coins split evenly into fractions: 0.5 gives 4 shares of 0.125, and 3.0 gives 15 shares
    // of 0.2. Ten morale items give 10 shares of 1. An amount of 0.005 gives no particles for
    // either coin.
    const Case cases[] = {
        {EconomyItem::SOFT_COIN, 0.5f, std::vector<float>(4, 0.125f)},
        {EconomyItem::SOFT_COIN, 3.0f, std::vector<float>(15, 0.2f)},
        {EconomyItem::HARD_COIN, 20.0f, twenty},
        {EconomyItem::CONSUMIBLE_MORALE, 10.0f, std::vector<float>(10, 1.0f)},
        {EconomyItem::HARD_COIN, 0.005f, {}},
        {EconomyItem::SOFT_COIN, 0.005f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.total);
        const int count = EconomyParticlesPool::ParticleCount(c.kind, c.total);
        const auto shares = EconomyParticlesPool::Shares(c.kind, count, c.total);
        // Equal sizes are required before the loop, which indexes both lists with the same number.
        ASSERT_EQ(shares.size(), c.shares.size());
        for (std::size_t i = 0; i < shares.size(); ++i) EXPECT_NEAR(shares[i], c.shares[i], 1e-6f);
    }
}

// Three gains overlap, so the counter has to add shares from several throws while the record is
// already ahead of it: 120 + 20 + 7 + 4 = 151.
TEST_F(EconomyParticlesTest, OverlappingGainsLandExactlyOnTheRecordAndNeverPassIt)
{
    EXPECT_EQ(Shown(Frame::HARD_COIN), "120");
    Gain(20);
    // The count is capped at 15 for a gain of 20, the case split above as fourteen ones and a six.
    EXPECT_EQ(FlyingCount(), 15);
    Advance(0.4);
    Gain(7);
    Advance(0.2);
    Gain(4);
    // Checking after each frame catches a brief overshoot that a look at the final text would
    // miss. The assertion stops at the first bad frame and names it.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        UiFixture::Frame();
        ASSERT_LE(hard->ShowingValue(), 151.0f) << "frame " << frame;
    }
    EXPECT_EQ(FlyingCount(), 0);
    EXPECT_EQ(Shown(Frame::HARD_COIN), "151");
    // The gains of 7 and 4 come while the first 15 are still out, so 11 more are made: 15 + 11 =
    // 26. An idle count of 26 shows that they were returned and not destroyed.
    EXPECT_EQ(pool->IdleCount(), 26u) << "15 made in advance, 11 more for the overlap, all back";
}

// Particles slower than the counter's wait: the catch-up leaves room for them instead of
// counting their shares once and then again as they land.
TEST_F(EconomyParticlesTest, ParticlesLandingAfterTheCatchUpDoNotCountTwice)
{
    // The time is set before the throw so that it applies to the particles used. Ten coins need 10
    // of the 15 made in advance, so no new particle with another path time joins in.
    for (const auto& p : layer->GetComponentsInChildren<EconomyParticle>(true)) p->pathTime = 4.5f;
    Gain(10);
    for (int frame = 0; frame < 60 * 8; ++frame) {
        UiFixture::Frame();
        // Counting the shares twice would take the number towards 140, past the recorded 120 + 10.
        ASSERT_LE(hard->ShowingValue(), 130.0f) << "frame " << frame;
    }
    EXPECT_EQ(Shown(Frame::HARD_COIN), "130");
}

TEST_F(EconomyParticlesTest, ASpendCountsDownAtOnceAGainWithoutParticlesWaitsForThem)
{
    // The record changes here without a throw, so the counter has no shares to wait for. A loss
    // shows within a second: 120 - 20 = 100.
    Core::GameData->Team->AddHardCoin(-20);
    Advance(1.0);
    EXPECT_EQ(Shown(Frame::HARD_COIN), "100");

    Core::GameData->Team->AddHardCoin(50);
    // The gain is still hidden after 2.5 seconds and shown in full after 4.5, so the counter's
    // wait ends between the two.
    Advance(2.5);
    EXPECT_EQ(Shown(Frame::HARD_COIN), "100") << "the number waits for particles";
    Advance(2.0);
    EXPECT_EQ(Shown(Frame::HARD_COIN), "150");
}

TEST_F(EconomyParticlesTest, AParticleDestroyedOnTheWayStillGivesItsShare)
{
    // Six particles carry the gain, and 0.2 seconds later they are still on their way. Shares lost
    // with the layer would leave the number short of 120 + 6 = 126.
    Gain(6);
    Advance(0.2);
    // The layer goes (a scene change) while its particles fly.
    platform::engine::Object::Destroy(*layer);
    Advance(5.0);
    EXPECT_EQ(Shown(Frame::HARD_COIN), "126");
}

TEST_F(EconomyParticlesTest, ThePopupThatThrewTheGainMayCloseAtOnce)
{
    auto popup = platform::engine::Instantiate(platform::engine::Template(
        platform::gui::ui::Screen("Popup", {platform::gui::ui::Box("Reward", platform::gui::ui::Centered(200, 200))})));
    UiFixture::Frame();
    // The rectangle is read while the popup still exists. The throw works from this value, so
    // closing the popup afterwards does not disturb the flight.
    const auto origin = popup->Find("Reward")->GetComponent<platform::gui::RectTransform>()->WorldRect();
    pool->ThrowParticles(EconomyItem::CONSUMIBLE_MORALE, origin, 5);
    Core::GameData->Team->AddEconomy(EconomyItem::CONSUMIBLE_MORALE, 5);
    platform::engine::Object::Destroy(*popup);
    Advance(5.0);
    // Morale starts at 3, and the gain of 5 brings it to 8.
    EXPECT_EQ(Shown(Frame::MORALE), "8");
}

TEST_F(EconomyParticlesTest, ParticlesStartAtTheOriginAndEndAtTheirCounter)
{
    // This overload takes the particle count as well. With one particle, the search below can find
    // only one in flight.
    pool->ThrowParticles(EconomyItem::HARD_COIN, 1, Origin(), 1);
    Ref<EconomyParticle> flying;
    for (const auto& p : layer->GetComponentsInChildren<EconomyParticle>(true)) {
        if (p->Flying()) flying = p;
    }
    ASSERT_TRUE(flying);
    const auto rect = flying->GetComponent<platform::gui::RectTransform>();
    EXPECT_NEAR(rect->WorldRect().Center().x, Origin().Center().x, 2.0f);
    EXPECT_NEAR(rect->WorldRect().Center().y, Origin().Center().y, 2.0f);
    platform::math::Vec2 last;
    // The centre is stored before each frame runs, so after landing it still holds the last place
    // seen in flight. The particle can be one frame short of the counter, hence the wide tolerance
    // of 40. The frame limit ends the loop if it does not land.
    for (int frame = 0; frame < 120 && flying->Flying(); ++frame) {
        last = rect->WorldRect().Center();
        UiFixture::Frame();
    }
    const auto target = hard->GetComponent<platform::gui::RectTransform>()->WorldRect().Center();
    EXPECT_NEAR(last.x, target.x, 40.0f);
    EXPECT_NEAR(last.y, target.y, 40.0f);
}

TEST_F(EconomyParticlesTest, CountersShowTheirLimitAndTheDailyRewardIsTakenOffAsOneSum)
{
    hard->maxAllowedValue = 999;
    // The limit affects what is shown: a balance of 1500 reads as 999.
    hard->SetBalance(1500);
    EXPECT_EQ(Shown(Frame::HARD_COIN), "999");
    hard->maxAllowedValue = 99999;

    auto day = std::make_shared<DailyRewardModel>();
    day->KnownReward = EconomyItem::SOFT_COIN;
    day->KnownRewardAmmount = 0.5f;
    day->RandomReward = EconomyItem::SOFT_COIN;
    day->RandomRewardAmmount = 0.25f;
    // Both rewards are soft coins, so they come off the same counter together: 2.0 - (0.5 + 0.25)
    // = 1.25. The event is handled within Trigger, as the text is read with no frame between.
    Core::events->Trigger(EventSystems::DailyRewardTopBarPreProcessing{day});
    EXPECT_EQ(Shown(Frame::SOFT_COIN), "1.25 M");
}

} // namespace
