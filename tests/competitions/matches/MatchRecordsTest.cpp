/*
 * Checks that match JSON reads into a MatchModel, that a written match reads back unchanged, and
 * that the comparers and Clone behave. Optional parts such as the chronicle, the highlights and a
 * side's statistics stay unset when the JSON lacks them, so the checks assert them before looking
 * inside. A bad highlight costs only itself, while a wrong type in a main part such as team1 loses
 * the match. The comparer tests use small models built in memory.
 */
#include "competitions/matches/MatchDeserializer.h"
#include "competitions/matches/MatchModel.h"
#include "platform/json/DateTime.h"
#include "platform/json/Mapping.h"
#include "squad/models/TeamModel.h"
#include "support/RecordsFixture.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

namespace {

class MatchRecordsTest : public RecordsFixture {
protected:
    MatchDeserializer deserializer;
};

// Each row gives a name, the JSON, the expected warning and a check on the model. Rows with
// nullptr have no model to look at.
TEST_F(MatchRecordsTest, FixturesReadToAMatchOrToOneWarning)
{
    ExpectCases<MatchModel>(deserializer,
        {
            {"full answer", Fixture("match.json"), "",
                [](const MatchModel& m) {
                    EXPECT_EQ(m.Id, "m-401");
                    EXPECT_EQ(m.CompetitionType, CompetitionType::CUP);
                    EXPECT_EQ(m.CompetitionRound, 3);
                    EXPECT_TRUE(m.Finished);
                    EXPECT_FALSE(m.FinishedInLiveMatchMode);
                    ASSERT_TRUE(m.LocalTeam.Info);
                    EXPECT_EQ(m.LocalTeam.Info->Name, "Harrowgate Rovers");
                    ASSERT_TRUE(m.LocalTeam.TeamNamedStats);
                    EXPECT_FLOAT_EQ(m.LocalTeam.TeamNamedStats->Km, 108.5f);
                    EXPECT_EQ(m.LocalTeam.TeamNamedStats->FoulsCommited, 9);
                    EXPECT_EQ(m.LocalTeam.TeamNamedStats->PlayersEjected, 1);
                    ASSERT_TRUE(m.LocalTeam.PlayerRatings);
                    ASSERT_EQ(m.LocalTeam.PlayerRatings->size(), 2u);
                    EXPECT_EQ((*m.LocalTeam.PlayerRatings)[1].CurrentPositionInField, PlayerModel::PlayerPosition::ST);
                    EXPECT_FLOAT_EQ((*m.LocalTeam.PlayerRatings)[1].Score, 8.25f);
                    ASSERT_TRUE(m.LocalTeam.Incomes);
                    EXPECT_EQ(m.LocalTeam.Incomes->ConditionConsumible, 2);
                    // Statistics are optional for each side separately: here the local team has
                    // them and the away team does not.
                    EXPECT_FALSE(m.AwayTeam.TeamNamedStats);
                    ASSERT_TRUE(m.Chronicle);
                    ASSERT_TRUE(m.Chronicle->AwayTestimonial);
                    EXPECT_EQ(m.Chronicle->AwayTestimonial->PlayerName, "Dunmore, Kai");
                    ASSERT_TRUE(m.Highlights);
                    ASSERT_EQ(m.Highlights->size(), 2u);
                    const MatchEventModel& goal = (*m.Highlights)[0];
                    EXPECT_EQ(goal.EventType, MatchEvent::GOAL_SUCCESS);
                    EXPECT_EQ(goal.SecondaryString, "Ossery");
                    ASSERT_TRUE(goal.NamedStatsLocal);
                    EXPECT_EQ(goal.NamedStatsLocal->Goals, 1);
                    EXPECT_EQ((*m.Highlights)[1].LocalOrAwayTeam, MatchEventModel::LocalOrAway::AWAY);
                    // A highlight can have an empty SecondaryString; the field is plain text, so
                    // there is no unset state to test for.
                    EXPECT_EQ((*m.Highlights)[1].SecondaryString, "");
                    // The whole text is compared, so a change to the wording, the order of the
                    // parts or the milliseconds of the schedule shows up here.
                    EXPECT_EQ(m.ToString(),
                        "Match (Harrowgate Rovers vs. Moorfield Athletic. Competition cup-9 Round "
                        "3, scheduled at 2026-04-11 20:45:00.000");
                }},
            {"no chronicle nor highlights", Edit(With("match.json", "chronicle", ""), "highlights", ""), "",
                [](const MatchModel& m) {
                    // The list of highlights is unset here, not empty, and this raises no warning.
                    // A null chronicle in the next case reads the same way as an absent one.
                    EXPECT_FALSE(m.Chronicle);
                    EXPECT_FALSE(m.Highlights);
                }},
            {"null chronicle", With("match.json", "chronicle", "null"), "",
                [](const MatchModel& m) { EXPECT_FALSE(m.Chronicle); }},
            {"bad highlight dropped alone",
                With("match.json", "highlights", R"([{"minute":"late"},{"minute":80,"event_type":3}])"),
                "Error deserializing MatchModel: ",
                [](const MatchModel& m) {
                    // The minute "late" is no number, so that entry goes. The one left is the
                    // event at minute 80, whose event_type 3 reads as MATCH_ENDED.
                    ASSERT_TRUE(m.Highlights);
                    ASSERT_EQ(m.Highlights->size(), 1u);
                    EXPECT_EQ((*m.Highlights)[0].EventType, MatchEvent::MATCH_ENDED);
                }},
            {"unknown event number kept", With("match.json", "highlights", R"([{"minute":1,"event_type":24}])"),
                "[JSON] MatchModel: unknown enum value 24 at 'highlights[0].event_type', kept as its number.",
                [](const MatchModel& m) {
                    ASSERT_TRUE(m.Highlights);
                    ASSERT_EQ(m.Highlights->size(), 1u);
                    // The cast is needed because 24 matches no enumerator. Code that switches on
                    // the event type has to expect such values.
                    EXPECT_EQ(static_cast<int>((*m.Highlights)[0].EventType), 24);
                }},
            {"unknown competition type kept", With("match.json", "competition_type", "5"),
                "[JSON] MatchModel: unknown enum value 5 at 'competition_type', kept as its number.",
                [](const MatchModel& m) { EXPECT_EQ(static_cast<int>(m.CompetitionType), 5); }},
            {"wrong type", With("match.json", "team1", R"("home")"), "Error deserializing MatchModel: ", nullptr},
            {"empty id", With("match.json", "id", R"("")"), "", [](const MatchModel& m) { EXPECT_EQ(m.Id, ""); }},
            {"empty text", "", "Error deserializing MatchModel: json object is missing", nullptr},
            {"badly formed", R"({"id":"m","team1":{)", "Error deserializing MatchModel: ", nullptr},
        });
    // Matches are read one at a time: an array is a parse error even when the match inside it is
    // good.
    const auto list = ReadList(deserializer, "[" + Fixture("match.json") + "]");
    EXPECT_FALSE(list.model);
    EXPECT_EQ(list.status, platform::json::ParseStatus::PARSE_ERROR);
}

// Goes from fixture to model, to text, to a second model and to text again. The two written texts
// are compared with each other and not with the fixture, whose spacing or key order may differ
// from what Write produces.
TEST_F(MatchRecordsTest, AMatchWrittenReadsBackTheSame)
{
    const auto first = Read(deserializer, Fixture("match.json"));
    ASSERT_TRUE(first.model);
    const std::string written = platform::json::Serialize(*first.model, &MatchModel::Write);
    const auto second = Read(deserializer, written);
    ASSERT_TRUE(second.model);
    EXPECT_EQ(platform::json::Serialize(*second.model, &MatchModel::Write), written);
    // Equal texts would also result if highlights were missing from both, so their presence in the
    // second model is checked separately.
    EXPECT_TRUE(second.model->Highlights);
}

// Builds a match with only the two fields the comparers are tested on. The schedule must be text
// that ParseDateTime accepts, because value() is taken without a check.
MatchModel At(int round, const char* schedule)
{
    MatchModel m;
    m.CompetitionRound = round;
    m.Schedule = platform::json::ParseDateTime(schedule).value();
    return m;
}

TEST_F(MatchRecordsTest, ComparersOrderByKickOffOrByRoundFirst)
{
    // The later match has the lower round, so the two comparers must put these two in opposite
    // orders. The third match shares its kick-off with the first and differs only in round.
    const MatchModel earlyRound3 = At(3, "2026-02-01 18:00:00");
    const MatchModel lateRound2 = At(2, "2026-02-08 18:00:00");
    const MatchModel sameTimeRound4 = At(4, "2026-02-01 18:00:00");
    using Date = MatchModel::MatchDateComparer;
    using Round = MatchModel::MatchLeagueRoundComparer;
    // A result of 0 means the same kick-off, not the same match: the rounds here are 3 and 4.
    EXPECT_EQ(Date::Compare(earlyRound3, sameTimeRound4), 0);
    EXPECT_LT(Date::Compare(earlyRound3, lateRound2), 0);
    // Round 2 comes before round 3 although it is played a week later, so the round outweighs the
    // date.
    EXPECT_LT(Round::Compare(lateRound2, earlyRound3), 0);
    EXPECT_GT(Round::Compare(sameTimeRound4, earlyRound3), 0);
    EXPECT_EQ(Round::Compare(earlyRound3, earlyRound3), 0);

    MatchEventModel a;
    a.Minute = 30;
    MatchEventModel b = a;
    // Now b differs from a in type but not in minute, and the comparison still gives 0. Only the
    // step from minute 30 to 31 puts a first.
    b.EventType = MatchEvent::CORNER;
    EXPECT_EQ(MatchEventModel::ChronologicalComparer::Compare(a, b), 0);
    b.Minute = 31;
    EXPECT_LT(MatchEventModel::ChronologicalComparer::Compare(a, b), 0);
}

TEST_F(MatchRecordsTest, ACloneKeepsItsValuesWhenTheOriginalChanges)
{
    MatchStats stats;
    stats.Goals = 2;
    stats.Km = 99.5f;
    // The copy is taken between the two sets of values, so it must still hold 2 goals and 99.5 km
    // after the original moves on to 5 and 1.
    const MatchStats copy = stats.Clone();
    stats.Goals = 5;
    stats.Km = 1;
    EXPECT_EQ(copy.Goals, 2);
    EXPECT_FLOAT_EQ(copy.Km, 99.5f);
}

} // namespace
