/*
 * Runs the daily rewards popup against a pinned clock and a seeded random source, and reads the
 * outcome from the screen. Open loads a download with known balances, builds the top bar and the
 * particle layer, binds the two together and only then shows the popup. From there a test moves
 * time on with Advance, taps by path and compares the counters, the fill bar and the day panels.
 * The club record keeps its balances throughout; what moves is the display, which steps back by
 * today's rewards and returns to the record.
 */
#include "support/InitialDownload.h"
#include "support/ScreenShot.h"
#include "support/UiFixture.h"

#include "core/events/EventCallback.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/theme/Palette.h"
#include "market/currency/EconomyParticle.h"
#include "platform/device/LocalClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/gui/RectTransform.h"
#include "server/currency/EconomyParticlesTemplates.h"
#include "server/dailyrewards/DailyRewardTemplates.h"
#include "server/dailyrewards/SingleRewardController.h"
#include "server/gamedata/GameData.h"
#include "squad/models/TeamModel.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

namespace {

using namespace std::chrono_literals;
using platform::engine::GameObject;
using platform::engine::Ref;
using testsupport::PartPath;
using Frame = MainFrameTemplates;
using Popup = DailyRewardTemplates;

class DailyRewardsPopupTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // Random is seeded before anything is built, so that whatever draws from it gives the same
        // run each time.
        platform::engine::Random::Seed(11);
        // The fixture's week runs from 16 to 22 March: today is its third day.
        platform::device::LocalClock::SetSource([] { return DateTime{std::chrono::local_days{2026y / 3 / 18}} + 14h; });
        // Only counts the event. The tests expect 1 once Open has returned when today is in the
        // week, and 0 when it is not.
        Keep(Core::events->Subscribe(EventSystems::EventCallback<EventSystems::DailyRewardTopBarPreProcessing>::Calling(
            [this] { ++preProcessed; }, {})));
    }

    void TearDown() override
    {
        // The clock source is static and outlives the test, so it is emptied here; otherwise the
        // pinned day would carry over into the next test.
        platform::device::LocalClock::SetSource({});
        UiFixture::TearDown();
    }

    // The balances are set on top of whatever the caller edited, and the expected texts rest on
    // them: soft coins of 2.0 read "2.00 M" and the morale counter ends on 3. A failed load leaves
    // Open only, not the test that called it.
    void Open(testsupport::InitialDownload download = {})
    {
        ASSERT_TRUE(download.HardCoins(120).SoftCoins(2.0).Consumables(1, 2, 3).Load(app));
        topBar = platform::engine::Instantiate(MainFrameTemplates::TopBar());
        layer = platform::engine::Instantiate(EconomyParticlesTemplates::Layer());
        // The binding has to precede the popup, because the counters already show the reduced
        // amounts when Open returns.
        EconomyParticlesTemplates::BindCounters(*layer, *topBar);
        UiFixture::Frame();
        Popups().ShowDailyRewardsPopup();
        UiFixture::Frame();
    }

    // Gives the path of a day's panel, counted from 1, or of a part inside it: a part "X" for day
    // 3 gives the panel's path followed by "/X".
    static std::string DayPath(int day, std::string_view part = "")
    {
        std::string path = PartPath({Popup::DAILY_REWARDS_POPUP, Popup::DAYS, Popup::Day(day)});
        return part.empty() ? path : path + "/" + std::string(part);
    }
    std::string Shown(const char* balance)
    {
        return driver.Text(PartPath({Frame::TOP_BAR, Frame::TOP_BAR_CONTENT, balance, Frame::BALANCE_VALUE}));
    }
    // Counts particles by their Flying() state, so 0 means that nothing is under way even if the
    // particle objects still exist under the layer.
    int Flying() const
    {
        int flying = 0;
        for (const auto& p : layer->GetComponentsInChildren<EconomyParticle>(true)) flying += p->Flying() ? 1 : 0;
        return flying;
    }
    // The upper anchor of the fill is a fraction of its parent's height: 0 is an empty bar, and
    // day 3 of 7 gives 3/7, about 0.43.
    float BarTop()
    {
        return driver.Part<platform::gui::RectTransform>(PartPath({Popup::DAILY_REWARDS_POPUP, Popup::BAR_FILL}))
            .AnchorMax()
            .y;
    }

    int preProcessed = 0;
    Ref<GameObject> topBar;
    Ref<GameObject> layer;
};

// The whole claim: the counters step back by today's rewards, a box opens, the rewards fly and
// the counters end on the club record's balances.
TEST_F(DailyRewardsPopupTest, ClaimingTodaysRewardFliesItIntoTheRecordsBalances)
{
    LoadEnglish();
    Open();
    EXPECT_EQ(preProcessed, 1);
    EXPECT_EQ(Shown(Frame::SOFT_COIN), "1.50 M") << "today's 0.5 M taken off until it flies in";
    EXPECT_EQ(Shown(Frame::MORALE), "2");
    // The button may be absent or merely hidden before the claim. Exists is asked first so that
    // Visible is not asked about a missing path.
    EXPECT_FALSE(driver.Exists(PartPath({Popup::DAILY_REWARDS_POPUP, PopupTemplates::CLOSE}))
        && driver.Visible(PartPath({Popup::DAILY_REWARDS_POPUP, PopupTemplates::CLOSE})));
    Advance(2.5);
    EXPECT_NEAR(BarTop(), 3.0f / 7.0f, 1e-4f);
    EXPECT_EQ(driver.Text(DayPath(3, Popup::DAY_LABEL)), "Day 3");

    driver.Tap(DayPath(3, std::string(Popup::BOXES) + "/" + Popup::BOX + "[1]"));
    // The waits are tuned to the flight: after 1.95 at least one reward must be in the air, the
    // picture is taken 0.35 later, and after another 5.0 all must have landed. Changing the
    // animation's timing means changing these numbers too.
    Advance(1.95);
    ASSERT_GT(Flying(), 0) << "both rewards are on their way";
    Advance(0.35);
    const auto shot = testsupport::ScreenShot::Take(driver, "daily_rewards_coins_in_flight.png");
    EXPECT_TRUE(shot.Uncovered(DayPath(3)));

    Advance(5.0);
    EXPECT_EQ(Flying(), 0);
    // The 0.5 M and the one morale taken off at the start are back: 1.50 becomes 2.00 and 2
    // becomes 3.
    EXPECT_EQ(Shown(Frame::SOFT_COIN), "2.00 M");
    EXPECT_EQ(Shown(Frame::MORALE), "3");
    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, 2.0f) << "the client changes no balance";
    EXPECT_TRUE(driver.Visible(PartPath({Popup::DAILY_REWARDS_POPUP, PopupTemplates::CLOSE})));
}

// Today's rewards were taken off the counters; a popup that goes before its box threw them (a
// scene change) must not leave the counters short of the record.
TEST_F(DailyRewardsPopupTest, APopupGoneBeforeItsRewardsFlewGivesTheCountersBackTheRecord)
{
    Open();
    EXPECT_EQ(Shown(Frame::SOFT_COIN), "1.50 M");
    for (const auto& root : app.GetSceneManager().GetActiveScene()->GetRootGameObjects()) {
        if (root && root->Name() == Popup::DAILY_REWARDS_POPUP) platform::engine::Object::Destroy(*root);
    }
    // No box was tapped, so nothing flew; the missing 0.5 M and one morale have to come back
    // without any particle bringing them.
    Advance(5.0);
    EXPECT_EQ(Shown(Frame::SOFT_COIN), "2.00 M");
    EXPECT_EQ(Shown(Frame::MORALE), "3");
}

// Checks pixels rather than objects: each of the seven panels must lie on the screen and have some
// drawing in it, and only day 3 is tested for today's colour.
TEST_F(DailyRewardsPopupTest, DrawsTheWeekWithTodayMarked)
{
    LoadEnglish();
    Open();
    Advance(3.0);
    const auto shot = testsupport::ScreenShot::Take(driver, "daily_rewards_popup.png");
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        EXPECT_TRUE(shot.InsideScreen(DayPath(day)));
        EXPECT_TRUE(shot.NotFlat(DayPath(day, Popup::KNOWN)));
    }
    // The limits are shares of the area, not exact matches: over a fifth of today's container and
    // over half of its box must be near the palette colour, which leaves room for whatever else is
    // drawn there.
    EXPECT_GT(shot.ShareNear(DayPath(3, Popup::CONTAINER), Palette::DAILY_TODAY), 0.2f);
    EXPECT_GT(shot.ShareNear(DayPath(3, std::string(Popup::BOXES) + "/" + Popup::BOX), Palette::MYSTERY_BOX), 0.5f);
    EXPECT_FALSE(driver.Visible(DayPath(2, Popup::BOXES + std::string("/") + Popup::BOX))) << "past days have no boxes";
}

TEST_F(DailyRewardsPopupTest, ShortWeeksAndWeeksWithoutToday)
{
    testsupport::InitialDownload five;
    five.Edit([](nlohmann::json& d) {
        auto& days = d["daily_rewards"];
        // Erasing from index 5 keeps indexes 0 to 4, which are days 1 to 5. Today, day 3, is still
        // among them.
        days.erase(days.begin() + 5, days.end());
    });
    Open(five);
    Advance(1.0);
    EXPECT_TRUE(driver.Visible(DayPath(5)));
    // A day beyond the end of the week passes whether its panel was not built or is only hidden.
    EXPECT_FALSE(driver.Exists(DayPath(6)) && driver.Visible(DayPath(6)));
    EXPECT_FALSE(driver.Exists(DayPath(7)) && driver.Visible(DayPath(7)));
}

TEST_F(DailyRewardsPopupTest, AWeekWithoutTodayLeavesTheBarAndTheCountersAndMayBeClosed)
{
    // Replaces the source set in SetUp with a day after the fixture's week has ended. It must come
    // before Open, which already shows the popup.
    platform::device::LocalClock::SetSource([] { return DateTime{std::chrono::local_days{2026y / 4 / 2}} + 9h; });
    Open();
    Advance(3.0);
    EXPECT_EQ(preProcessed, 0);
    EXPECT_EQ(BarTop(), 0.0f);
    // With no reward for today nothing is taken off, so the full 2.00 M stands and the close
    // button works without a claim.
    EXPECT_EQ(Shown(Frame::SOFT_COIN), "2.00 M");
    driver.Tap(PartPath({Popup::DAILY_REWARDS_POPUP, PopupTemplates::CLOSE}));
    Advance(1.0);
    EXPECT_FALSE(driver.Exists(Popup::DAILY_REWARDS_POPUP));
}

} // namespace
