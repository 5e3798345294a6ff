#include "../LiveMatchReplayFixture.h"

#include "livematch/records/LiveMatchSocketSynchDeserializer.h"
#include "livematch/records/LiveMatchSocketSynchModel.h"
#include "livematch/store/MinutesManager.h"
#include "platform/storage/ReadOnlyAssetsFolder.h"

#include <fstream>
#include <gmock/gmock.h>
#include <numeric>
#include <sstream>

using LiveMatchCore::Data;
using LiveMatchCore::MinutesManager;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using LiveMatchReplayTest = LiveMatchReplayFixture;

TEST_F(LiveMatchReplayTest, TheWholeMatchIsShownOnceInOrderOneChunkBehind)
{
    ASSERT_EQ(chunks.size(), 18u);
    Play(120, [this](int second) {
        if (const auto* chunk = ChunkAt(second)) {
            clock->StoreMinutes(chunk->Events);
        }
    });
    EXPECT_EQ(ShownMinutes(), Range(1, 90));
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.minute);
        EXPECT_GE(s.newest - s.minute, 0);
        EXPECT_LE(s.newest - s.minute, Data::singleChunkMinutesCount);
    }
    EXPECT_EQ(shown.front().event, MatchEvent::MATCH_STARTED);
    EXPECT_EQ(shown.back().event, MatchEvent::MATCH_ENDED);
    // Nothing ends the match here but the clock: minute 91 never comes, and the twelfth tick
    // without it gives up. Minute 90 is shown at second 94.
    EXPECT_THAT(stops, ElementsAre(""));
    EXPECT_EQ(stopSecond, 94 + 12);
}

TEST_F(LiveMatchReplayTest, AChunkThatNeverComesIsSkippedOnceLaterChunksArrive)
{
    Play(120, [this](int second) {
        if (const auto* chunk = ChunkAt(second); chunk && chunk->CurrentMatchMinute != 45) {
            clock->StoreMinutes(chunk->Events);
        }
    });
    // The clock waits at 41, is pulled to 45 by chunk 50 and, still within the wait, to 50 by
    // chunk 55; from there it runs one second later than before.
    std::vector<int> expected = Range(1, 40);
    const std::vector<int> rest = Range(50, 90);
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(ShownMinutes(), expected);
    EXPECT_THAT(stops, ElementsAre(""));
    EXPECT_EQ(stopSecond, 95 + 12);
}

TEST_F(LiveMatchReplayTest, AStreamThatStopsIsGivenUpAfterTheWait)
{
    Play(120, [this](int second) {
        if (const auto* chunk = ChunkAt(second); chunk && chunk->CurrentMatchMinute <= 40) {
            clock->StoreMinutes(chunk->Events);
        }
    });
    EXPECT_EQ(ShownMinutes(), Range(1, 40));
    // Minute 40 is shown at second 44; minute 41 is missing from second 45 on.
    EXPECT_THAT(stops, ElementsAre(""));
    EXPECT_EQ(stopSecond, 44 + 12);
}

TEST_F(LiveMatchReplayTest, ARejoinResendsTheMinutesAndTheyReplaceTheStoredOnes)
{
    Play(120, [this](int second) {
        if (const auto* chunk = ChunkAt(second)) {
            clock->StoreMinutes(chunk->Events);
        }
        if (second == 30) {
            // The server sends the whole match so far again after a rejoin, with minute 28 as
            // it now stands.
            for (int earlier = 5; earlier <= 30; earlier += 5) {
                auto resent = *ChunkAt(earlier);
                for (auto& minute : resent.Events) {
                    if (minute.Minute == 28) {
                        minute.Event.EventType = MatchEvent::CORNER;
                    }
                }
                clock->StoreMinutes(resent.Events);
            }
        }
    });
    EXPECT_EQ(ShownMinutes(), Range(1, 90));
    EXPECT_EQ(Data::events.size(), 90u);
    EXPECT_EQ(shown[27].minute, 28);
    EXPECT_EQ(shown[27].event, MatchEvent::CORNER);
}

} // namespace
