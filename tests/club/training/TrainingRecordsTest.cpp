/*
 * Checks how training cards, the result of a training and a second coach are read from JSON, and
 * how trained players are ranked by their improvement. Cards can be read alone, as a list, or
 * nested in a result or a coach, and the tests follow them through each of these. A card list
 * leaves out entries that do not fit, whereas a training result is taken whole or refused.
 */
#include "club/secondcoach/SecondCoachDeserializer.h"
#include "club/training/TrainingCardDeserializer.h"
#include "club/training/TrainingResultDeserializer.h"
#include "support/RecordsFixture.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class TrainingRecordsTest : public RecordsFixture {};

TEST_F(TrainingRecordsTest, ACardReadsItsNumberIdAsTextAndItsSkillsByName)
{
    TrainingCardDeserializer cards;
    // The id is text in the model even when the answer sends a whole number: 98 becomes "98",
    // while 9.5 is refused. Fields left out stay empty, but a skill name that is not known fails
    // the card.
    ExpectCases<TrainingCardModel>(cards,
        {
            {"number id",
                R"({"id": 98, "name": "training_card_98_name", "level": 1, "skills": [ "DEFENSE" ], "condition": 10})",
                "",
                [](const TrainingCardModel& m) {
                    EXPECT_EQ(m.Id, "98");
                    EXPECT_EQ(m.NameLocalizationKey, "training_card_98_name");
                    EXPECT_THAT(m.Skills, ElementsAre(PlayerSkill::DEFENSE));
                    EXPECT_FLOAT_EQ(m.Condition, 10.0f);
                    EXPECT_EQ(m.DescriptionLocalizationKey, "");
                    EXPECT_EQ(m.ImageUrl, "");
                }},
            {"text id", R"({"id": "c-1", "skills": ["FREE_KICK", "STRENGTH"]})", "",
                [](const TrainingCardModel& m) {
                    EXPECT_EQ(m.Id, "c-1");
                    EXPECT_THAT(m.Skills, ElementsAre(PlayerSkill::FREE_KICK, PlayerSkill::STRENGTH));
                }},
            {"fractional id", R"({"id": 9.5})", "Error deserializing TrainingCardModel: ", nullptr},
            {"unknown skill", R"({"id": 1, "skills": ["JUGGLING"]})",
                "Error deserializing TrainingCardModel: ", nullptr},
            {"empty text", "", "Error deserializing TrainingCardModel: json object is missing", nullptr},
        });
}

TEST_F(TrainingRecordsTest, ACardListLeavesOutTheCardThatDoesNotFitAndIsNoneWhenEmpty)
{
    TrainingCardDeserializer cards;
    EXPECT_FALSE(ReadList(cards, "").model);
    EXPECT_FALSE(ReadList(cards, "[]").model);
    // The middle card has an unknown skill and is left out with one warning, so the card with id 3
    // ends up at index 1.
    const auto read = ReadList(cards, R"([{"id": 1}, {"id": 2, "skills": ["NOPE"]}, {"id": 3}])");
    ASSERT_TRUE(read.model);
    ASSERT_EQ(read.model->size(), 2u);
    EXPECT_EQ((*read.model)[0].Id, "1");
    EXPECT_EQ((*read.model)[1].Id, "3");
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_THAT(read.warnings[0], testing::StartsWith("Error deserializing new training cards: "));
    // A single card outside an array is not taken as a list of one.
    EXPECT_FALSE(ReadList(cards, R"({"id": 1})").model);
}

TEST_F(TrainingRecordsTest, AResultReadsWholeOrNotAtAllAndNeverAsAList)
{
    TrainingResultDeserializer results;
    const auto read = Read(results,
        R"({"trained_players": [{"id": "p1", "attacking_skill_improvement": 4, "speed_skill_improvement": -1,)"
        R"( "new_condition": 61.5}], "team_improvements": {"team_required_trainings": -2, "training_boost_attack": 7},)"
        R"( "second_coach_improvements": {"training_experience_points": 12, "new_training_cards": [{"id": 5}]}})");
    ASSERT_TRUE(read.model);
    ASSERT_EQ(read.model->TrainedPlayers.size(), 1u);
    // The total adds the signed improvements, 4 for attack and -1 for speed; the new condition of
    // 61.5 is not part of it.
    EXPECT_EQ(read.model->TrainedPlayers[0].GetTotalIncrement(), 3);
    EXPECT_EQ(read.model->TeamImprovements.TeamRequiredTrainings, -2);
    EXPECT_FLOAT_EQ(read.model->TeamImprovements.TrainingBoostAttack, 7.0f);
    EXPECT_EQ(read.model->SecondCoachImprovements.TrainingExperiencePoints, 12);
    // at() throws when no card was read, where an index would run past the end.
    EXPECT_EQ(read.model->SecondCoachImprovements.newTrainingCards.at(0).Id, "5");

    // p1 reads well, but the text in p2's condition fails the whole result; a player is not
    // dropped the way a card in a list is.
    EXPECT_FALSE(Read(results, R"({"trained_players": [{"id": "p1"}, {"id": "p2", "new_condition": "x"}]})").model);
    EXPECT_FALSE(Read(results, "").model);
    // Even the empty array, which means no list for cards, is a parse error here.
    const auto list = ReadList(results, "[]");
    EXPECT_FALSE(list.model);
    EXPECT_EQ(list.status, platform::json::ParseStatus::PARSE_ERROR);
}

TEST_F(TrainingRecordsTest, TrainedPlayersSortByTheirTotalHighestFirst)
{
    // The totals are 3, 7 and 6 - 1 = 5, so the last player is ranked by the sum and not by the 6
    // alone.
    std::vector<TrainedPlayerModel> players(3);
    players[0].PlayerId = "three";
    players[0].AttackImprovement = 3;
    players[1].PlayerId = "seven";
    players[1].SpeedImprovement = 7;
    players[2].PlayerId = "five";
    players[2].StrengthImprovement = 6;
    players[2].GoalkeeperImprovement = -1;
    // The comparer gives a negative number when x goes first. std::sort needs a strict order, so
    // the test is < 0; letting equal players each go before the other would break it.
    std::sort(players.begin(), players.end(),
        [](const auto& x, const auto& y) { return TrainedPlayerModel::MostImprovementComparer(x, y) < 0; });
    EXPECT_EQ(players[0].PlayerId, "seven");
    EXPECT_EQ(players[1].PlayerId, "five");
    EXPECT_EQ(players[2].PlayerId, "three");
}

TEST_F(TrainingRecordsTest, ASecondCoachBringsItsTrainingCards)
{
    SecondCoachDeserializer coaches;
    // One id is a number and the other is text, to show that nested cards accept both forms as
    // well.
    const auto read = Read(coaches, R"({"id": 4, "training_cards": [{"id": 1, "skills": ["ATTACK"]}, {"id": "2"}]})");
    ASSERT_TRUE(read.model);
    ASSERT_EQ(read.model->TrainingCards.size(), 2u);
    EXPECT_EQ(read.model->TrainingCards[1].Id, "2");

    TrainingCardModel copy;
    // The clone takes the id along with the skills, unlike SponsorModel::CopyValues, which leaves
    // the id alone.
    copy.CloneFromOther(read.model->TrainingCards[0]);
    EXPECT_EQ(copy.Id, "1");
    EXPECT_THAT(copy.Skills, ElementsAre(PlayerSkill::ATTACK));
}

} // namespace
