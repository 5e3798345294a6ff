/*
 * Runs a VideoAdManager against a rewarded video network whose load time, video time, fill and
 * reward delay are set by the test, under a wall clock pinned by hand. The fixture subscribes to
 * five video events and counts them in seen, so a test can tell how a load or a show ended. Start
 * stands for a launch of the app: the count survives it through the stored preferences, and the
 * clock decides whether that count still holds. Stored values and the clock are therefore set
 * before Start is called.
 */
#include "support/UiFixture.h"

#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/VideoAdEvents.h"
#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "market/videoads/VideoAdManager.h"
#include "market/videoads/VideoAdPlacements.h"
#include "platform/device/LocalClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/gui/Ui.h"
#include "platform/services/RewardedVideoNetwork.h"
#include "platform/storage/UserDataFolder.h"
#include "server/videoads/VideoAdButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using platform::engine::GameObject;
using platform::engine::Ref;
using platform::services::RewardedVideoNetwork;
using VideoAdPlacements::Placement;
using PrefKey = Preferences::PrefKey;

// local_days is midnight without a time zone, so At(2026y / 3 / 12, 8h) is 08:00 local time on
// that day wherever the test runs.
DateTime At(std::chrono::year_month_day day, std::chrono::hours hour)
{
    return DateTime{std::chrono::local_days{day}} + hour;
}

class VideoAdManagerTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        SetClock(At(2026y / 3 / 12, 12h));
        network = RewardedVideoNetwork::ForDataFolder();
        // Tests step past these times with some slack: 1.5 s for the 1 s load, and 3 s for the 2 s
        // video.
        network->loadSeconds = 1.0f;
        network->videoSeconds = 2.0f;
        Keep(Core::events->Subscribe(
            EventSystems::EventCallback<EventSystems::VideoAd::VideoAdLoaded>::Calling([this] { ++seen.loaded; }, {})));
        Keep(Core::events->Subscribe(EventSystems::EventCallback<EventSystems::VideoAd::VideoAdCompleted>::Calling(
            [this] { ++seen.completed; }, {})));
        Keep(Core::events->Subscribe(
            EventSystems::EventCallback<EventSystems::VideoAd::VideoAdQuit>::Calling([this] { ++seen.quit; }, {})));
        Keep(Core::events->Subscribe(EventSystems::EventCallback<EventSystems::VideoAd::VideoAdFailedToLoad>::Calling(
            [this] { ++seen.failed; }, {})));
        Keep(Core::events->Subscribe(EventSystems::EventCallback<EventSystems::VideoAd::MaxVideosConsumed>::Calling(
            [this] { ++seen.max; }, {})));
    }

    void TearDown() override
    {
        // The source outlives the fixture, so a fixed time left in place would leak into later
        // tests of the same process.
        platform::device::LocalClock::SetSource({});
        UiFixture::TearDown();
    }

    static void SetClock(DateTime now)
    {
        // The moment is captured by value and stands still: Advance moves engine time but not this
        // date, so a day changes just where a test calls SetClock.
        platform::device::LocalClock::SetSource([now] { return now; });
    }

    // A start of the app: a new manager reads the stored count.
    Ref<VideoAdManager> Start()
    {
        // The old manager is destroyed and given a frame to go before its successor is created, so
        // two managers never run side by side. On the first call in a test there is nothing to
        // destroy.
        if (managerObject) platform::engine::Object::Destroy(*managerObject);
        Frame();
        managerObject = GameObject::Create("Video Ad Manager");
        managerObject->AddComponent<VideoAdManager>();
        Frame();
        // Read from Core rather than from AddComponent, so the tests use the manager that the rest
        // of the program would find.
        return Core::videoAdManager;
    }

    // Builds a screen with one button on it. The placement is set by the callback passed to Add,
    // so the button knows it before the frame below runs.
    Ref<VideoAdButton> Button(const char* name, Placement placement)
    {
        auto root = platform::engine::Instantiate(platform::engine::Template(platform::gui::ui::Screen(name,
            {platform::gui::ui::ButtonNode("Video", platform::gui::ui::Centered(300, 120), "Watch")
                    .Add<VideoAdButton>([placement](VideoAdButton& b) { b.videoAdPlacement = placement; })})));
        Frame();
        return root->Find("Video")->GetComponent<VideoAdButton>();
    }

    // Loads, shows and plays one video to its end.
    void Watch(VideoAdManager& manager, Placement placement)
    {
        manager.LoadVideoAd(placement);
        Advance(1.5);
        manager.ShowRewardedVideoAd(placement);
        // Covers the 2 s video and also the longest reward delay used here: 2.0 + 0.6 = 2.6 s,
        // which is under 3.
        Advance(3.0);
    }

    // Grouped in one struct so that a test with several cases can zero the counters together with
    // seen = {}.
    struct Seen {
        int loaded = 0;
        int completed = 0;
        int quit = 0;
        int failed = 0;
        int max = 0;
    } seen;
    // Kept so that a test can change the network's behaviour after SetUp, for instance the fill or
    // the reward delay.
    std::shared_ptr<RewardedVideoNetwork> network;
    Ref<GameObject> managerObject;
};

TEST_F(VideoAdManagerTest, AWatchedVideoCompletesCountsAndIsKeptAcrossRestarts)
{
    auto manager = Start();
    ASSERT_TRUE(manager);
    Watch(*manager, Placement::SoftCoin);
    EXPECT_EQ(seen.completed, 1);
    EXPECT_EQ(manager->CurrentVideoAdsConsumed(), 1);
    EXPECT_FALSE(manager->VideoAdPlaying());
    EXPECT_EQ(network->RewardedViews("SOFT_COIN_VIDEO_AD"), 1);

    // The network keeps its count in the data folder; the manager keeps its own.
    EXPECT_EQ(RewardedVideoNetwork(platform::storage::UserDataFolder() / "rewarded_video.json")
                  .RewardedViews("SOFT_COIN_VIDEO_AD"),
        1);
    // The clock has not moved, so the second manager must take the stored count as today's and
    // read 1, not 0.
    manager = Start();
    EXPECT_EQ(manager->CurrentVideoAdsConsumed(), 1);
}

TEST_F(VideoAdManagerTest, TheDailyLimitHidesTheButtonsUntilAnotherDay)
{
    // 20 stored videos are at the limit, and the stored date is earlier on the same day, so the
    // new manager must keep the count.
    Core::preferences->SetInt(PrefKey::VIDEO_ADS_COUNT, 20);
    Core::preferences->SetDateTime(PrefKey::LAST_VIDEO_AD_DATE, At(2026y / 3 / 12, 8h));
    auto manager = Start();
    EXPECT_TRUE(manager->IsVideoAdsLimitReached());
    auto button = Button("Shop", Placement::MoraleConsumible);
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    Advance(1.5);
    manager->ShowRewardedVideoAd(Placement::MoraleConsumible);
    Frame();
    EXPECT_EQ(seen.max, 1) << "a video is ready, the limit is the reason";

    // 07:00 on the 13th is just 23 hours after the stored 08:00 on the 12th. The count must still
    // drop to 0, because the calendar day decides and not a span of 24 hours.
    SetClock(At(2026y / 3 / 13, 7h));
    manager = Start();
    EXPECT_EQ(manager->CurrentVideoAdsConsumed(), 0);
}

// A clock turned back, a video, and the clock put right again must not read as a new day.
TEST_F(VideoAdManagerTest, AClockTurnedBackGivesNoMoreVideosThanTheLimit)
{
    Core::preferences->SetInt(PrefKey::VIDEO_ADS_COUNT, 19);
    Core::preferences->SetDateTime(PrefKey::LAST_VIDEO_AD_DATE, At(2026y / 3 / 12, 10h));
    // The clock now reads a day before the stored date. A different day is not enough to clear the
    // count: it has to be a later one, so 19 stays.
    SetClock(At(2026y / 3 / 11, 12h));
    auto manager = Start();
    EXPECT_EQ(manager->CurrentVideoAdsConsumed(), 19);
    // The twentieth video is watched while the clock says the 11th. If that date replaced the
    // stored 12th, the next start on the 12th would look like a new day and give 20 more videos.
    Watch(*manager, Placement::SoftCoin);
    EXPECT_EQ(manager->CurrentVideoAdsConsumed(), 20);

    SetClock(At(2026y / 3 / 12, 12h));
    manager = Start();
    EXPECT_TRUE(manager->IsVideoAdsLimitReached());
}

TEST_F(VideoAdManagerTest, ARewardJustAfterTheCloseCountsALateOneIsAQuit)
{
    // The two delays lie on either side of the manager's wait for a reward after the close: 0.3 s
    // is still counted as completed, 0.6 s ends as a quit.
    const struct {
        float rewardAfterClose;
        int completed;
        int quit;
    } cases[] = {{0.3f, 1, 0}, {0.6f, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rewardAfterClose);
        // Both cases share one fixture, so the first case's counts must not carry over into the
        // second.
        seen = {};
        network->rewardAfterCloseSeconds = c.rewardAfterClose;
        auto manager = Start();
        Watch(*manager, Placement::TrainingBoost);
        EXPECT_EQ(seen.completed, c.completed);
        EXPECT_EQ(seen.quit, c.quit);
        // Holds for both outcomes: a manager that still believed a video was playing after a quit
        // would be stuck in that state.
        EXPECT_FALSE(manager->VideoAdPlaying());
    }
}

TEST_F(VideoAdManagerTest, EventsGoToTheButtonOfTheLastLoadedPlacementOnly)
{
    auto manager = Start();
    auto morale = Button("Morale", Placement::MoraleConsumible);
    auto coins = Button("Coins", Placement::SoftCoin);
    int moraleDone = 0;
    int coinsDone = 0;
    morale->OnVideoAdCompleted.AddListener(morale, [&] { ++moraleDone; });
    coins->OnVideoAdCompleted.AddListener(coins, [&] { ++coinsDone; });
    Advance(1.5);

    // Makes SoftCoin the last placement asked for, after both buttons have come up.
    coins->PreloadVideoAd();
    Frame();
    // Earlier loads may already have raised events, so the second load is measured against this
    // count and not against zero.
    const int loads = seen.loaded;
    manager->LoadVideoAd(Placement::SoftCoin);
    Frame();
    EXPECT_EQ(seen.loaded, loads) << "a second load of a ready placement raises nothing";

    driver.Tap(*coins);
    Advance(3.0);
    EXPECT_EQ(coinsDone, 1);
    // The other button is alive and has a listener too, so an event sent to every button would
    // show up here.
    EXPECT_EQ(moraleDone, 0);
}

TEST_F(VideoAdManagerTest, ANetworkWithoutVideosFailsTheLoadAndTheShowAndHidesTheButton)
{
    // Set before the manager and the button exist, so no placement can have a video ready from an
    // earlier load.
    network->SetFill(false);
    auto manager = Start();
    auto button = Button("Shop", Placement::ConditionConsumible);
    int failed = 0;
    button->OnVideoAdFailed.AddListener(button, [&] { ++failed; });
    button->PreloadVideoAd();
    Advance(1.5);
    EXPECT_EQ(seen.failed, 1) << "the load fails";
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    // Nothing was loaded, so the show has to report a failure of its own, which takes the count
    // from 1 to 2. A failed show must not use up one of the day's videos either.
    manager->ShowRewardedVideoAd(Placement::ConditionConsumible);
    Frame();
    EXPECT_EQ(seen.failed, 2) << "and so does the show";
    EXPECT_EQ(manager->CurrentVideoAdsConsumed(), 0);
}

} // namespace
