/*
 * Checks how league JSON becomes a CompetitionModel, how a competition picks the matches of one
 * round, and how cup rounds map to text keys. The fixture puts a one-player squad into
 * Core::GameData before a test body runs, because reading a league consults that shared state to
 * tell the club's own players from those of other clubs. Several league cases change a single key
 * of the same JSON fixture and pair it with the warning expected and a check on the model.
 */
#include "competitions/competitions/CompetitionModel.h"
#include "competitions/competitions/CupRoundToString.h"
#include "competitions/competitions/LeagueDeserializer.h"
#include "competitions/matches/MatchModel.h"
#include "core/locator/Core.h"
#include "platform/json/DateTime.h"
#include "server/gamedata/GameData.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "support/RecordsFixture.h"

#include <gmock/gmock.h>

namespace {

using Origin = PlayerModel::Origin;

class CompetitionRecordsTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        Core::GameData = std::make_shared<GameData>();
        Core::GameData->Team = std::make_shared<TeamModel>();
        auto own = std::make_shared<PlayerModel>();
        // Uid is the one field set on this player, so it is what a listed best player can be
        // matched by.
        own->Uid = "own-1";
        Core::GameData->Team->Players.push_back(own);
    }

    LeagueDeserializer deserializer;
};

TEST_F(CompetitionRecordsTest, FixturesReadToALeagueWithItsPlayersMarked)
{
    ExpectCases<CompetitionModel>(deserializer,
        {
            {"full answer", Fixture("league.json"), "",
                [](const CompetitionModel& c) {
                    EXPECT_EQ(c.Id, "lg-3");
                    EXPECT_EQ(c.Type, CompetitionModel::CompetitionType::LEAGUE);
                    EXPECT_TRUE(c.enabledStatus);
                    ASSERT_EQ(c.Calendar.size(), 2u);
                    EXPECT_EQ(c.Calendar[1]->Id, "a2");
                    ASSERT_EQ(c.Standings.size(), 2u);
                    ASSERT_TRUE(c.Standings[0]->SeasonStats);
                    EXPECT_EQ(c.Standings[0]->SeasonStats->Points, 30);
                    ASSERT_TRUE(c.Season);
                    ASSERT_TRUE(c.Season->EndDate);
                    EXPECT_EQ(platform::json::FormatDateTime(*c.Season->EndDate), "2026-05-31 22:00:00.000");
                    EXPECT_FALSE(c.Season->ExpireDate);
                    // Reading leaves the retrieval time at its default value; a caller that needs
                    // it has to set it.
                    EXPECT_EQ(c.DataRetrievedTime, DateTime{});
                    ASSERT_EQ(c.BestScorers.size(), 2u);
                    // With own-1 as the whole squad, the first scorer counts as the club's own and
                    // the second as another club's.
                    EXPECT_EQ(c.BestScorers[0]->ServerOrigin, Origin::CURRENT_CLUB);
                    EXPECT_EQ(c.BestScorers[0]->StandingValue, 12);
                    EXPECT_EQ(c.BestScorers[1]->ServerOrigin, Origin::OTHER_CLUB);
                    EXPECT_EQ(c.BestAssistants[0]->ServerOrigin, Origin::OTHER_CLUB);
                    EXPECT_EQ(c.BestRatedPlayers[0]->ServerOrigin, Origin::CURRENT_CLUB);
                    EXPECT_TRUE(c.BestGoalkeepers.empty());
                }},
            {"missing season", With("league.json", "season", ""), "",
                [](const CompetitionModel& c) { EXPECT_FALSE(c.Season); }},
            {"bad calendar match dropped alone",
                With("league.json", "calendar",
                    R"([{"id":"x","competition_round":"one"},{"id":"y","competition_type":1}])"),
                "Error deserializing LeagueModel: ",
                [](const CompetitionModel& c) {
                    // Match x has text where competition_round needs a number, so it is dropped
                    // with a warning and y moves up to index 0.
                    ASSERT_EQ(c.Calendar.size(), 1u);
                    EXPECT_EQ(c.Calendar[0]->Id, "y");
                }},
            {"unknown competition type kept as its number", With("league.json", "competition_type_id", "9"),
                "[JSON] LeagueModel: unknown enum value 9 at 'competition_type_id', kept as its number.",
                [](const CompetitionModel& c) { EXPECT_EQ(static_cast<int>(c.Type), 9); }},
            {"wrong type", With("league.json", "standings", R"({"id":"t1"})"),
                "Error deserializing LeagueModel: ", nullptr},
            {"empty name", With("league.json", "name", R"("")"), "",
                [](const CompetitionModel& c) { EXPECT_EQ(c.Name, ""); }},
            {"empty text", "", "Error deserializing LeagueModel: json object is missing", nullptr},
            {"badly formed", R"({"id":"lg","calendar":[)", "Error deserializing LeagueModel: ", nullptr},
        });
    // A league is read only as a single object: even an array holding one good league gives no
    // list model.
    const auto list = ReadList(deserializer, "[" + Fixture("league.json") + "]");
    EXPECT_FALSE(list.model);
}

TEST_F(CompetitionRecordsTest, WithoutAnOwnSquadEveryBestPlayerIsAnotherClubs)
{
    // Undoes part of SetUp, so the reader has to cope with no game data at all instead of looking
    // up a squad.
    Core::GameData.reset();
    const auto result = Read(deserializer, Fixture("league.json"));
    ASSERT_TRUE(result.model);
    // This is the same scorer that reads as CURRENT_CLUB when the squad is present.
    EXPECT_EQ(result.model->BestScorers[0]->ServerOrigin, Origin::OTHER_CLUB);
}

TEST_F(CompetitionRecordsTest, MatchesOfARoundKeepEmptyEntriesForMatchesWithoutId)
{
    CompetitionModel cup;
    // Rounds 2 and 4 surround the three matches of round 3, one of which has an empty id.
    for (const auto& [id, round] :
        std::vector<std::pair<std::string, int>>{{"r3a", 3}, {"r2", 2}, {"", 3}, {"r3c", 3}, {"r4", 4}}) {
        auto match = std::make_shared<MatchModel>();
        match->Id = id;
        match->CompetitionRound = round;
        cup.Calendar.push_back(match);
    }
    // The result keeps calendar order and one slot per match of the round: r3a, a null entry, r3c.
    // Callers must test an entry before they dereference it, and the size counts the null one too.
    const auto round3 = cup.GetMatchesForRound(3);
    ASSERT_EQ(round3.size(), 3u);
    ASSERT_TRUE(round3[0]);
    EXPECT_EQ(round3[0]->Id, "r3a");
    EXPECT_FALSE(round3[1]);
    ASSERT_TRUE(round3[2]);
    EXPECT_EQ(round3[2]->Id, "r3c");
    // A round without matches gives an empty list, not a list of null entries.
    EXPECT_TRUE(cup.GetMatchesForRound(6).empty());
}

TEST_F(CompetitionRecordsTest, CupRoundKeysCoverTheTableOnly)
{
    // For rounds 1, 4 and 6 the suffix equals 128 divided by two once per round, so round 4 gives
    // 128 / 16 = 8. Round 0 breaks that pattern with the suffix 0, and rounds outside 0 to 6, such
    // as 7 and -1, give an empty key without the prefix.
    const std::vector<std::pair<int, std::string>> cases{{0, "knockout_round_0"}, {1, "knockout_round_64"},
        {4, "knockout_round_8"}, {6, "knockout_round_2"}, {7, ""}, {-1, ""}};
    for (const auto& [round, key] : cases) {
        EXPECT_EQ(CupRoundToString::GetLocalizationKeyForCupRound(round, "knockout_round_"), key) << round;
    }
    EXPECT_EQ(CupRoundToString::GetMaximumPossibleRound(), 6);
}

} // namespace
