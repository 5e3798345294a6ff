/*
 * Checks how AnimationsManager reads a five-minute chunk from the static store and picks a playing
 * type, a key event and the side playing downwards. StoreChunk writes the minutes and moves
 * Data::currentMinute to the first of them, which is where GetCurrentChunkAnalysis starts. The
 * local and away teams come from Data::currentMatch, so SetUp must fill it before an analysis can
 * tell whose event it is. The last test covers the pause between two animations, which the manager
 * keeps in static state.
 */
#include "../LiveMatchTestFixture.h"

#include "competitions/matches/MatchModel.h"
#include "livematch/animations/AnimationsManager.h"

#include <gmock/gmock.h>

using LiveAnimations::AnimationsManager;
using LiveAnimations::PlayingType;
using LiveMatchCore::Data;
using E = MatchEvent;

namespace {

class AnimationsManagerTest : public LiveMatchTestFixture {
protected:
    void SetUp() override
    {
        LiveMatchTestFixture::SetUp();
        Data::Initialize();
        auto match = std::make_shared<MatchModel>();
        // The local side is the user's own club object, so events of club-1 count as local and
        // those of club-2 as away.
        match->LocalTeam.Info = Core::GameData->Team;
        auto rival = std::make_shared<TeamModel>();
        rival->Id = "club-2";
        match->AwayTeam.Info = rival;
        Data::currentMatch = match;
        AnimationsManager::Initialize();
    }

    // Stores minutes from `first` on, one per event, each event the side's of `team`.
    static void StoreChunk(int first, const std::vector<E>& events, const std::string& team = "club-1")
    {
        int minute = first;
        for (E event : events) {
            MatchSocketMinuteStatusModel status = Minute(minute, event);
            status.Event.InvolvedTeamId = team;
            Data::events[minute++] = status;
        }
        // The analysis looks forward from the current minute, so it must stand on the chunk's
        // first minute.
        Data::currentMinute = first;
    }
};

struct ChunkCase {
    const char* name;
    std::vector<E> events;
    PlayingType type;
    // Written as 0 for chunks without a playing type, where the key event is not compared.
    int keyMinute;
};

TEST_F(AnimationsManagerTest, EachChunkShapeGetsItsPlayingTypeAndKeyEvent)
{
    const E G = E::GENERIC, GOAL = E::GOAL_SUCCESS, Y = E::YELLOW_CARD, R = E::RED_CARD;
    // Chunks start at minute 11, so the event in place n has minute 10 + n: the goal in place 3 is
    // minute 13. A card before a goal decides between the free-kick types by the distance: two
    // minutes give the direct goal, three the pass. A card in place 4 points to the foul's minute,
    // 15, or back to the first minute, 11, when no foul follows.
    const ChunkCase cases[] = {
        {"goal in minute 1", {GOAL, G, G, G, G}, PlayingType::NONE, 0},
        {"goal in minute 2", {G, GOAL, G, G, G}, PlayingType::NONE, 0},
        {"substitution in minute 5", {G, G, G, G, E::SUBSTITUTION}, PlayingType::NONE, 0},
        {"card 1, goal 3", {Y, G, GOAL, G, G}, PlayingType::FREEKICK_DIRECT_GOAL, 13},
        {"card 2, goal 5", {G, R, G, G, GOAL}, PlayingType::FREEKICK_PASS_GOAL, 15},
        {"card 1, goal 4", {Y, G, G, GOAL, G}, PlayingType::FREEKICK_PASS_GOAL, 14},
        {"card 1 alone", {Y, G, G, G, G}, PlayingType::FREEKICK_MISS, 11},
        {"injury 3, goal 4", {G, G, E::INJURY, GOAL, G}, PlayingType::NONE, 0},
        {"pass 3, goal 4", {G, G, E::PASS_SUCCESS, GOAL, G}, PlayingType::GOAL_PLAYING, 14},
        {"yellow 4, foul 5", {G, G, G, Y, E::FOULT}, PlayingType::FOULT_COMMIT, 15},
        {"yellow 4, no foul", {G, G, G, Y, G}, PlayingType::FOULT_COMMIT, 11},
        {"second yellow is no card", {E::SECOND_YELLOW_CARD, G, G, G, G}, PlayingType::COMMON_PLAYING, 11},
        {"plain play", {G, E::CORNER, G, E::OFFSIDE, G}, PlayingType::COMMON_PLAYING, 11},
    };
    for (const ChunkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Data::events.clear();
        StoreChunk(11, c.events);
        const auto analysis = AnimationsManager::GetCurrentChunkAnalysis();
        EXPECT_EQ(analysis.chunkEvents.size(), 5u);
        EXPECT_EQ(analysis.playingType, c.type);
        if (c.type != PlayingType::NONE) {
            EXPECT_EQ(analysis.keyEvent.Minute, c.keyMinute);
        }
    }
}

TEST_F(AnimationsManagerTest, AChunkWithAMissingMinuteIsNotAnalysed)
{
    StoreChunk(11, {E::GENERIC, E::GENERIC, E::GOAL_SUCCESS, E::GENERIC, E::GENERIC});
    // Leaves 11, 12, 13 and 15. The goal at 13 would give GOAL_PLAYING in a full chunk, so the gap
    // alone must stop the analysis.
    Data::events.erase(14);
    const auto analysis = AnimationsManager::GetCurrentChunkAnalysis();
    EXPECT_EQ(analysis.chunkEvents.size(), 4u);
    EXPECT_EQ(analysis.playingType, PlayingType::NONE);
}

TEST_F(AnimationsManagerTest, TheKeyEventsTeamPlaysDownInTheFirstHalfOnlyWhenLocal)
{
    struct Case {
        int first;
        std::string team;
        bool local;
        bool bottom;
    };
    const Case cases[] = {
        {41, "club-1", true, true},  // goal at 43
        {44, "club-1", true, false}, // goal at 46
        {41, "club-2", false, false},
        {44, "club-2", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        SCOPED_TRACE(c.team);
        Data::events.clear();
        StoreChunk(c.first, {E::GENERIC, E::GENERIC, E::GOAL_SUCCESS, E::GENERIC, E::GENERIC}, c.team);
        const auto analysis = AnimationsManager::GetCurrentChunkAnalysis();
        ASSERT_EQ(analysis.playingType, PlayingType::GOAL_PLAYING);
        // The goal is the third event, at first + 2. Starting at 41 it falls in minute 43, the
        // first half; starting at 44 it falls in 46, so the sides have changed although the chunk
        // began before the break.
        EXPECT_EQ(analysis.awayIsDown, c.first + 2 > 45);
        EXPECT_EQ(analysis.eventFromLocalTeam, c.local);
        EXPECT_EQ(analysis.eventFromBottomTeam, c.bottom);
    }
}

TEST_F(AnimationsManagerTest, AfterAnAnimationTheNextWaitsTwoChunks)
{
    EXPECT_EQ(AnimationsManager::minutesToWait, 10);
    // After Initialize no animation has run yet, so the wait does not apply even at minute 3.
    Data::currentMinute = 3;
    EXPECT_TRUE(AnimationsManager::CanPlayAnyAnimation());
    Data::currentMinute = 16;
    AnimationsManager::AnimationStarted();
    // Started at 16 with a wait of 10 minutes, the next animation is allowed from 26 on; 25 is
    // still one too early.
    for (const auto& [minute, can] : std::vector<std::pair<int, bool>>{{16, false}, {25, false}, {26, true}}) {
        Data::currentMinute = minute;
        EXPECT_EQ(AnimationsManager::CanPlayAnyAnimation(), can) << minute;
    }
    AnimationsManager::Initialize();
    EXPECT_TRUE(AnimationsManager::CanPlayAnyAnimation());
}

} // namespace
