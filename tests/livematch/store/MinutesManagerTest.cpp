/*
 * Drives the match clock, which takes the minutes stored in Data::events and shows them one per
 * tick, and checks the reset of the state it works on. A typical test sets the configuration,
 * resets Data so that chunk size and pace are read again, builds and initializes a clock, starts
 * it and then advances the app's time by whole paces. Shown minutes are collected in shown, and
 * calls of the stop callback in stops. On a missing minute the normal clock retries up to a limit,
 * while the tutorial clock asks its source for more.
 */
#include "../LiveMatchTestFixture.h"

#include "competitions/matches/MatchModel.h"
#include "livematch/store/ITutorialChunkSource.h"
#include "livematch/store/MinutesManager.h"

#include <gmock/gmock.h>
#include <limits>
#include <optional>

using LiveMatchCore::Data;
using LiveMatchCore::MinutesManager;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Counts the calls and delivers nothing, so the minutes stay missing until a test stores some
// itself.
class CountingTutorialSource : public LiveMatchCore::ITutorialChunkSource {
public:
    void ReadAndCacheTutorialFiles() override { ++reads; }
    void RequestNextTutorialLiveMatchChunk() override { ++requests; }

    int reads = 0;
    int requests = 0;
};

class MinutesManagerTest : public LiveMatchTestFixture {
protected:
    void SetUp() override
    {
        LiveMatchTestFixture::SetUp();
        Data::Initialize();
    }

    // Both callbacks capture the fixture, so the clock must not outlive it. The second one creates
    // the source on demand and keeps a share in the fixture, where the test can read the counts.
    std::unique_ptr<MinutesManager> MakeClock()
    {
        return std::make_unique<MinutesManager>([this](const std::string& text) { stops.push_back(text); },
            [this] {
                source = std::make_shared<CountingTutorialSource>();
                return source;
            });
    }

    // The timer ticks at once when started, then once per pace; each call stops half a pace past
    // the tick it waits for, so that no frame lands on a boundary.
    void StartAndTick(MinutesManager& clock)
    {
        clock.StartLoop();
        app.Advance(Data::singleMinuteSecondsDuration / 2);
    }
    // The pace is read at each call, so a count still means whole ticks after a reset has changed
    // it. Starting half a pace past a tick, the time ends half a pace past a later one.
    void Ticks(int count) { app.Advance(Data::singleMinuteSecondsDuration * count); }

    std::vector<std::string> stops;
    // Null until the clock asks for its source.
    std::shared_ptr<CountingTutorialSource> source;
};

TEST_F(MinutesManagerTest, TheResetReadsChunkAndPaceWithTheirFallbacks)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        // In order: minutes per chunk, pace, tutorial pace and retry limit. Empty braces leave a
        // value unconfigured.
        LiveConfiguration::Values values;
        bool tutorial;
        int chunk;
        float pace;
    };
    // The tutorial takes the third value in place of the second, so 9.0 is passed over for 0.5.
    // Its fallbacks differ: an unset tutorial pace gives 1.0, but one configured as zero gives
    // 0.1.
    const std::vector<Case> cases{
        {"built-in", {}, false, 5, 1.0f},
        {"configured", {7, 2.5f, 9.0f, {}}, false, 7, 2.5f},
        // A pace of zero or a chunk of no minutes would spin the clock or skip every minute.
        {"not usable", {0, 0.0f, {}, {}}, false, 5, 1.0f},
        {"negative", {-3, -1.0f, {}, {}}, false, 5, 1.0f},
        {"not a number", {{}, nan, {}, {}}, false, 5, 1.0f},
        {"tutorial built-in", {}, true, 5, 1.0f},
        {"tutorial configured", {{}, 9.0f, 0.5f, {}}, true, 5, 0.5f},
        {"tutorial not usable", {{}, {}, 0.0f, {}}, true, 5, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseLiveValues(c.values);
        // Has to be set before the reset, which chooses between the two paces.
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, c.tutorial);
        Data::ResetData();
        EXPECT_EQ(Data::singleChunkMinutesCount, c.chunk);
        EXPECT_FLOAT_EQ(Data::singleMinuteSecondsDuration, c.pace);
    }
}

TEST_F(MinutesManagerTest, TheResetKeepsTheMatchAndScreenFlagAndClearsTheRest)
{
    // Everything is first moved away from its reset value, so that a field the reset forgets shows
    // up below.
    Data::currentMatch = std::make_shared<MatchModel>();
    Data::submenuCurrentlyVisible = true;
    Data::currentMinute = 40;
    Data::events.emplace(3, Minute(3));
    Data::boostsStatusPerMinute[3] = {};
    Data::appliedPlayersStatus = std::make_shared<LiveMatchData::PlayersStatus>(true);
    Data::lastReceivedPlayersStatus = Data::appliedPlayersStatus;
    Data::currentTactics->Intensity = TeamModel::TacticalIntensity::VeryLow;
    Data::currentTactics->lastMinuteUpdated = 12;
    Data::isUserDragginAPlate = Data::areUnsavedPlayerChanges = Data::isAnimationPlaying = true;

    Data::ResetData();

    EXPECT_TRUE(Data::currentMatch);
    EXPECT_TRUE(Data::submenuCurrentlyVisible);
    EXPECT_EQ(Data::currentMinute, 1);
    EXPECT_THAT(Data::events, IsEmpty());
    EXPECT_THAT(Data::boostsStatusPerMinute, IsEmpty());
    EXPECT_FALSE(Data::appliedPlayersStatus);
    EXPECT_FALSE(Data::lastReceivedPlayersStatus);
    // Unlike the two received statuses, which go back to null, the local changes must exist after
    // a reset and have a player map ready to write to.
    ASSERT_TRUE(Data::currentLocalplayerChanges && Data::unsavedLocalPlayerChanges);
    EXPECT_TRUE(Data::currentLocalplayerChanges->playerUpdates);
    EXPECT_EQ(Data::currentTactics->Intensity, TeamModel::TacticalIntensity::High);
    EXPECT_EQ(Data::currentTactics->lastMinuteUpdated, 0);
    EXPECT_EQ(Data::lastTacticsReceived->PlayOffsideTrap, TeamModel::TacticalPlayOffsideTrap::Yes);
    EXPECT_FALSE(Data::isUserDragginAPlate || Data::areUnsavedPlayerChanges || Data::isAnimationPlaying);
}

TEST_F(MinutesManagerTest, AnEmptyStoreCountsRetriesAndStopsPastTheConfiguredLimit)
{
    struct Case {
        const char* name;
        std::optional<int> retries;
        // The tick that stops the match; 0 for none within 40 ticks.
        int stopTick;
    };
    // The stop comes two ticks after the limit: a limit of 3 stops at tick 5. Zero and negative
    // values switch the limit off.
    const std::vector<Case> cases{
        {"built-in", {}, 12},
        {"three", 3, 5},
        {"zero waits forever", 0, 0},
        {"negative waits forever", -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseLiveValues({{}, {}, {}, c.retries});
        Data::ResetData();
        stops.clear();
        auto clock = MakeClock();
        clock->Initialize();
        StartAndTick(*clock);
        // Starting the clock already makes the first tick, so the loop begins with the second.
        int stoppedAt = stops.empty() ? 0 : 1;
        for (int tick = 2; tick <= 40 && stops.empty(); ++tick) {
            Ticks(1);
            stoppedAt = stops.empty() ? 0 : tick;
        }
        EXPECT_EQ(stoppedAt, c.stopTick);
        EXPECT_EQ(stops, c.stopTick ? std::vector<std::string>{""} : std::vector<std::string>{});
        // Waiting must not move the clock on, or the missing minute would be skipped when it
        // arrives.
        EXPECT_EQ(Data::currentMinute, 1);
        EXPECT_THAT(shown, IsEmpty());
    }
}

TEST_F(MinutesManagerTest, TheClockCatchesUpToOneChunkBehindTheNewestAndNeverGoesBack)
{
    auto clock = MakeClock();
    clock->Initialize();
    clock->StoreMinutes(Minutes(1, 40));
    StartAndTick(*clock);
    // The newest minute is 40 and a chunk has 5, so the first tick jumps from 1 to 40 - 5 = 35.
    EXPECT_THAT(ShownMinutes(), ElementsAre(35));

    // 37 is already closer to the newest minute than one chunk. The catch-up target is still 35,
    // and the clock must not return to it.
    Data::currentMinute = 37;
    Ticks(1);
    EXPECT_THAT(ShownMinutes(), ElementsAre(35, 37));
    EXPECT_EQ(Data::currentMinute, 38);
}

TEST_F(MinutesManagerTest, AMinuteArrivingWithinTheWaitIsShownAndClearsTheRetries)
{
    auto clock = MakeClock();
    clock->Initialize();
    StartAndTick(*clock);
    Ticks(9);
    // One tick from the start and nine more, each adding a retry.
    EXPECT_EQ(clock->CurrentMinuteRetries(), 10);

    clock->StoreMinutes(Minutes(1, 2));
    Ticks(1);
    EXPECT_THAT(ShownMinutes(), ElementsAre(1));
    EXPECT_EQ(clock->CurrentMinuteRetries(), 0);
    // The count starts again for the next missing minute: eleven more ticks without a stop.
    Ticks(12);
    EXPECT_THAT(ShownMinutes(), ElementsAre(1, 2));
    EXPECT_THAT(stops, IsEmpty());
    // The previous twelve ticks were one for minute 2 and eleven without minute 3; this is the
    // twelfth without it.
    Ticks(1);
    EXPECT_THAT(stops, ElementsAre(""));
}

TEST_F(MinutesManagerTest, StoredMinutesReceivedAgainReplaceTheEarlierOnes)
{
    // Storing needs neither callback, as this clock is never initialized or started.
    MinutesManager clock(nullptr, nullptr);
    clock.StoreMinutes({Minute(4), Minute(5, MatchEvent::CORNER)});
    clock.StoreMinutes({Minute(5, MatchEvent::GOAL_SUCCESS), Minute(6)});
    ASSERT_EQ(Data::events.size(), 3u);
    EXPECT_EQ(Data::events.at(5).Event.EventType, MatchEvent::GOAL_SUCCESS);
}

TEST_F(MinutesManagerTest, ABuiltClockIdlesUntilStartedAndOnlyTheNewestTimerTicks)
{
    UseLiveValues({{}, 2.0f, {}, {}});
    Data::ResetData();
    auto clock = MakeClock();
    clock->Initialize();
    // With 5 as the newest minute, the catch-up target is 5 - 5 = 0, so the minutes run in turn
    // from 1.
    clock->StoreMinutes(Minutes(1, 5));
    Ticks(3);
    EXPECT_FALSE(clock->IsLoopRunning());
    EXPECT_THAT(shown, IsEmpty());

    StartAndTick(*clock);
    EXPECT_TRUE(clock->IsLoopRunning());
    // Built anew: the old timer is gone, and the new one waits for its start.
    clock->Initialize();
    // Had the first timer survived, these ticks would show minutes 2 and 3.
    Ticks(2);
    EXPECT_THAT(ShownMinutes(), ElementsAre(1));
    StartAndTick(*clock);
    Ticks(1);
    EXPECT_THAT(ShownMinutes(), ElementsAre(1, 2, 3));
    // One minute per configured two seconds.
    app.Advance(0.5);
    EXPECT_THAT(ShownMinutes(), ElementsAre(1, 2, 3));

    // Minutes 4 and 5 are still stored, so the silence afterwards comes from the stop and not from
    // a lack of minutes.
    clock->StopLoop();
    EXPECT_FALSE(clock->IsLoopRunning());
    Ticks(3);
    EXPECT_THAT(ShownMinutes(), ElementsAre(1, 2, 3));
}

TEST_F(MinutesManagerTest, TheTutorialClockAsksForTheNextChunkOnEveryMissingMinute)
{
    TutorialRunning();
    // The retry limit of 1 would stop a normal clock at its third tick; the tutorial clock has to
    // outlast twenty.
    UseLiveValues({{}, {}, 0.5f, 1});
    Data::ResetData();
    EXPECT_FLOAT_EQ(Data::singleMinuteSecondsDuration, 0.5f);
    auto clock = MakeClock();
    clock->InitializeForTutorial();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->reads, 1);
    StartAndTick(*clock);
    Ticks(19);
    EXPECT_EQ(source->requests, 20);
    EXPECT_THAT(stops, IsEmpty());

    // No catch-up in the tutorial: every stored minute is shown in turn.
    clock->StoreMinutes(Minutes(1, 20));
    // A normal clock would jump to minute 20 - 5 = 15 here.
    Ticks(3);
    EXPECT_THAT(ShownMinutes(), ElementsAre(1, 2, 3));
    EXPECT_EQ(source->requests, 20);
}

} // namespace
