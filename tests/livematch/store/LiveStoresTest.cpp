/*
 * Exercises the stores that take in what the server sends during a live match: player statuses,
 * tactics and boosts. Each test calls a store function and then reads the result from the static
 * state in Data, which is set up anew before every test. Received statuses and tactics are held
 * apart from the ones in effect, so the tests look at both sides and at what the two share. A
 * boost is instead spread into a map with one entry per minute, where a later boost may overwrite
 * an earlier one.
 */
#include "../LiveMatchTestFixture.h"

#include "livematch/store/BoostsManager.h"
#include "livematch/store/PlayersManager.h"
#include "livematch/store/TacticsManager.h"

#include <cmath>
#include <gmock/gmock.h>
#include <limits>

using LiveMatchCore::Data;
using LiveMatchData::PlayersStatus;
using testing::ElementsAre;
using testing::IsEmpty;
using Update = LiveMatchSocketTeamUpdateModel;

namespace {

class LiveStoresTest : public LiveMatchTestFixture {
protected:
    void SetUp() override
    {
        LiveMatchTestFixture::SetUp();
        // Data is static and outlives a single test, so the tests count on this for their starting
        // point, such as the LongPass style and the absence of any applied player status.
        Data::Initialize();
    }

    static Update::PlayerUpdateModel Player(const std::string& id, int yellowCards = 0)
    {
        Update::PlayerUpdateModel player;
        player.PlayerId = id;
        player.YellowCards = yellowCards;
        return player;
    }

    // Lists the ids in the map's own order. The status must have its playerUpdates, since the
    // pointer is dereferenced unchecked.
    static std::vector<std::string> Ids(const PlayersStatus& status)
    {
        std::vector<std::string> ids;
        for (const auto& [id, update] : *status.playerUpdates) {
            ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(LiveStoresTest, TheFirstChunksStatusShowsAtOnceAndLaterOnesOneChunkLate)
{
    // With no earlier status to show, the first one fills both places: dated minute 1 to take
    // effect at once, and minute 10 as received. In the pair {"b", "c"} it is the second player
    // who counts as substituted out.
    LiveMatchCore::PlayersManager::StorePlayerUpdates(10, {Player("a"), Player("b")}, {{"b", "c"}});
    ASSERT_TRUE(Data::appliedPlayersStatus && Data::lastReceivedPlayersStatus);
    EXPECT_EQ(Data::appliedPlayersStatus->minuteToApply, 1);
    EXPECT_EQ(Data::lastReceivedPlayersStatus->minuteToApply, 10);
    // The applied status shares the received one's players and substitutions.
    EXPECT_EQ(Data::appliedPlayersStatus->playerUpdates, Data::lastReceivedPlayersStatus->playerUpdates);
    EXPECT_TRUE(Data::appliedPlayersStatus->IsSubstitutedOut("c"));

    // Keeping the pointer lets the next check prove identity, not just equal content: the second
    // call moves this very object, still dated 10, into the applied place and puts the new status
    // of minute 15 behind it.
    const auto first = Data::lastReceivedPlayersStatus;
    LiveMatchCore::PlayersManager::StorePlayerUpdates(15, {Player("a", 1)}, {});
    EXPECT_EQ(Data::appliedPlayersStatus, first);
    EXPECT_EQ(Data::appliedPlayersStatus->minuteToApply, 10);
    EXPECT_THAT(Ids(*Data::lastReceivedPlayersStatus), ElementsAre("a"));
    EXPECT_EQ(Data::lastReceivedPlayersStatus->playerUpdates->at("a").YellowCards, 1);
}

TEST_F(LiveStoresTest, AStatusHoldsOneEntryPerPlayerAndAnswersSubstitutionsWithoutAList)
{
    const PlayersStatus twice(5, {Player("a", 1), Player("a", 2)}, {});
    EXPECT_THAT(Ids(twice), ElementsAre("a"));

    // Built with false, a status has neither container, so the substitution lookup has to cope
    // with null pointers.
    const PlayersStatus bare(false);
    EXPECT_FALSE(bare.substitutions || bare.playerUpdates);
    EXPECT_FALSE(bare.IsSubstitutedOut("a"));

    PlayersStatus status(7, {Player("a")}, {{"a", "b"}});
    EXPECT_FALSE(status.IsSubstitutedOut("a"));
    EXPECT_TRUE(status.IsSubstitutedOut("b"));
    // The clone has its own minute but shares the containers. Clear empties those in place, so the
    // clone keeps minute 7 yet loses its player and its substitution.
    const auto clone = status.SoftClone();
    status.Clear();
    EXPECT_EQ(status.minuteToApply, 0);
    EXPECT_EQ(clone->minuteToApply, 7);
    EXPECT_THAT(*clone->playerUpdates, IsEmpty());
    EXPECT_FALSE(clone->IsSubstitutedOut("b"));
}

TEST_F(LiveStoresTest, FillingFromThePlayersKeepsTheCardsAndMarksTheLeftOutValues)
{
    auto player = AddPlayer("p1", PlayerModel::PlayerPosition::DC);
    player->PendingInjuryDays = 3;
    player->FieldCoordinate = {0.25f, 0.75f};
    player->Condition = 80.0f;
    player->Moral = 60;
    player->Captain = 1;
    player->PenaltyShooter = 1;
    player->FreeKickShooter = 1;
    player->FreeKickCorner = 1;

    for (const bool onlyPositions : {false, true}) {
        SCOPED_TRACE(onlyPositions);
        // The cards are set before filling because the player model does not supply them; an entry
        // rebuilt from scratch would lose the 2 and the 1.
        PlayersStatus status(4, {Player("p1", 2)}, {});
        status.playerUpdates->at("p1").RedCards = 1;
        // The null player checks that gaps in the list are passed over.
        status.FillStatus({player, nullptr}, onlyPositions);
        const auto& entry = status.playerUpdates->at("p1");
        EXPECT_EQ(entry.PendingInjuryDays, 3);
        EXPECT_FLOAT_EQ(entry.XCoordinateInField, 0.25f);
        EXPECT_FLOAT_EQ(entry.YCoordinateInField, 0.75f);
        EXPECT_EQ(entry.CurrentPositionInField, PlayerModel::PlayerPosition::DC);
        EXPECT_EQ(entry.YellowCards, 2);
        EXPECT_EQ(entry.RedCards, 1);
        // With onlyPositions, -1 marks a value as left out, which keeps it distinct from a real 0.
        const int expected = onlyPositions ? -1 : 1;
        EXPECT_FLOAT_EQ(entry.Condition, onlyPositions ? -1.0f : 80.0f);
        EXPECT_EQ(entry.Moral, onlyPositions ? -1 : 60);
        EXPECT_EQ(entry.Captain, expected);
        EXPECT_EQ(entry.PenaltyShooter, expected);
        EXPECT_EQ(entry.FreeKickShooter, expected);
        EXPECT_EQ(entry.FreeKickCorner, expected);
    }

    // This status starts without a map, so filling has to create the map as well as the entry.
    PlayersStatus empty(false);
    empty.FillStatus({player}, true);
    EXPECT_THAT(Ids(empty), ElementsAre("p1"));
}

TEST_F(LiveStoresTest, ReceivedTacticsWaitDatedTheMinuteAfterTheOneShown)
{
    EXPECT_EQ(Data::currentTactics->StyleOfPlay, TeamModel::TacticalStyleOfPlay::LongPass);
    Data::currentMinute = 23;
    Update::Tactics tactics;
    tactics.Intensity = TeamModel::TacticalIntensity::VeryLow;
    tactics.StyleOfPlay = TeamModel::TacticalStyleOfPlay::Mixed;
    tactics.Pressure = TeamModel::TacticalPressure::Attack;
    tactics.Tackling = TeamModel::TacticalTackling::HardTackling;
    tactics.Shooting = TeamModel::TacticalShooting::Anywhere;
    tactics.PlayOffsideTrap = TeamModel::TacticalPlayOffsideTrap::No;
    LiveMatchCore::TacticsManager::StoreTactics(tactics);

    const auto& received = *Data::lastTacticsReceived;
    EXPECT_EQ(received.lastMinuteUpdated, 24);
    EXPECT_EQ(received.Intensity, TeamModel::TacticalIntensity::VeryLow);
    EXPECT_EQ(received.StyleOfPlay, TeamModel::TacticalStyleOfPlay::Mixed);
    EXPECT_EQ(received.Pressure, TeamModel::TacticalPressure::Attack);
    EXPECT_EQ(received.Tackling, TeamModel::TacticalTackling::HardTackling);
    EXPECT_EQ(received.Shooting, TeamModel::TacticalShooting::Anywhere);
    EXPECT_EQ(received.PlayOffsideTrap, TeamModel::TacticalPlayOffsideTrap::No);
    // The user's own tactics stay until the display takes the server's.
    EXPECT_EQ(Data::currentTactics->Intensity, TeamModel::TacticalIntensity::High);
    // The copy takes the date along with the settings, hence 24 here too.
    Data::currentTactics->CopyDataFrom(received);
    EXPECT_EQ(Data::currentTactics->lastMinuteUpdated, 24);
    EXPECT_EQ(Data::currentTactics->PlayOffsideTrap, TeamModel::TacticalPlayOffsideTrap::No);
}

TEST_F(LiveStoresTest, ABoostIsSpreadOverItsMinutesAsAShrinkingBar)
{
    struct Case {
        const char* name;
        int start;
        int end;
        // Minute and fill expected; a fill of NAN for a minute left empty.
        std::vector<std::pair<int, float>> minutes;
        std::size_t stored;
    };
    const float none = std::numeric_limits<float>::quiet_NaN();
    // Both ends are inclusive, and the fill is (end - minute - 1) / (end - start): for 20 to 30,
    // minute 20 gives 9 / 10 and minute 30 gives -1 / 10. A boost of one minute would divide by
    // zero and is expected to give 0. Minutes are kept within 0 to 150, so 88 to the largest int
    // stores 150 - 88 + 1 = 63 entries.
    const std::vector<Case> cases{
        {"twenty to thirty", 20, 30, {{19, none}, {20, 0.9f}, {25, 0.4f}, {29, 0.0f}, {30, -0.1f}, {31, none}}, 11},
        {"one minute", 40, 40, {{40, 0.0f}, {41, none}}, 1},
        {"end before start", 50, 45, {{45, none}, {50, none}}, 0},
        // The server's end bounds the minutes, not the loop: an absurd end stores what a match has.
        {"absurd end", 88, std::numeric_limits<int>::max(), {{88, 1.0f}, {150, 1.0f}, {151, none}}, 63},
        {"absurd start", std::numeric_limits<int>::min(), 2, {{-1, none}, {0, 0.0f}, {2, 0.0f}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::boostsStatusPerMinute.clear();
        LiveMatchCore::BoostsManager::StoreBoostsStauts({3, 1.5f, c.start, c.end});
        EXPECT_EQ(Data::boostsStatusPerMinute.size(), c.stored);
        for (const auto& [minute, fill] : c.minutes) {
            SCOPED_TRACE(minute);
            const auto found = Data::boostsStatusPerMinute.find(minute);
            // NaN compares unequal even to itself, so the marker has to be recognised with isnan.
            if (std::isnan(fill)) {
                EXPECT_EQ(found, Data::boostsStatusPerMinute.end());
                continue;
            }
            ASSERT_NE(found, Data::boostsStatusPerMinute.end());
            EXPECT_EQ(found->second.CurrentMinute, minute);
            EXPECT_EQ(found->second.BoostType, 3);
            EXPECT_FLOAT_EQ(found->second.BoostedValue, 1.5f);
            // A tolerance is needed for the absurd ranges: 1 / 2147483650 is practically 0 but too
            // many float steps away for EXPECT_FLOAT_EQ.
            EXPECT_NEAR(found->second.FillAmount, fill, 1e-5);
        }
    }
}

TEST_F(LiveStoresTest, ABoostRepeatedByALaterChunkOverwritesTheSameMinutes)
{
    LiveMatchCore::BoostsManager::StoreBoostsStauts({0, 1.0f, 20, 30});
    // Minutes 25 and 26 already exist, so the map stays at 11 entries. Minute 25 now follows the
    // new range, (26 - 25 - 1) / 1 = 0, while minute 24 keeps the first boost.
    LiveMatchCore::BoostsManager::StoreBoostsStauts({2, 2.0f, 25, 26});
    EXPECT_EQ(Data::boostsStatusPerMinute.size(), 11u);
    EXPECT_EQ(Data::boostsStatusPerMinute.at(25).BoostType, 2);
    EXPECT_FLOAT_EQ(Data::boostsStatusPerMinute.at(25).FillAmount, 0.0f);
    EXPECT_EQ(Data::boostsStatusPerMinute.at(24).BoostType, 0);
}

} // namespace
