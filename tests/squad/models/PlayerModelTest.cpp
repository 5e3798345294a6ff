/*
 * Pins down how a player is read from JSON, written back, copied, compared and trained. The
 * reading tests take the player.json fixture, change one key at a time and look at both the model
 * and the warnings that come out. The later tests fill a PlayerModel by hand and call its methods
 * directly, so they need no fixture text. Reading is lenient about list entries and absent keys
 * but strict about single values, and the tests depend on that split.
 */
#include "squad/models/PlayerModel.h"
#include "club/training/TrainedPlayerModel.h"
#include "core/settings/GlobalConsts.h"
#include "platform/json/Mapping.h"
#include "squad/models/PlayerDeserializer.h"
#include "squad/models/TeamModel.h"
#include "support/RecordsFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace {

using Position = PlayerModel::PlayerPosition;
using testing::ElementsAre;

class PlayerModelTest : public RecordsFixture {
protected:
    PlayerDeserializer deserializer;
};

TEST_F(PlayerModelTest, FixturesReadToAModelOrToOneWarning)
{
    // Each row holds a name, the JSON text, the expected warning and a check of the model, with
    // nullptr where no model should come out. The positions row shows the lenient side: of "DMC",
    // "LIBERO" and 7, the unknown name is dropped with a warning and 7 is taken as the number of
    // MC. An unknown foot or colour, by contrast, costs the whole player.
    ExpectCases<PlayerModel>(deserializer,
        {
            {"full answer", Fixture("player.json"), "",
                [](const PlayerModel& p) {
                    EXPECT_EQ(p.Id, "p1");
                    EXPECT_EQ(p.Uid, "u-100");
                    EXPECT_EQ(p.Name, "Varkon, Teodor");
                    EXPECT_EQ(p.Country, "ES");
                    EXPECT_THAT(p.Positions, ElementsAre(Position::DMC, Position::MC));
                    EXPECT_THAT(p.HighAlertPositions, ElementsAre(Position::GK, Position::ST));
                    EXPECT_EQ(p.CurrentPositionInField, Position::DMC);
                    // Plain equality works on these floats because 0.25 and 0.5 have exact binary
                    // forms; a value such as 0.3 would need a tolerant comparison.
                    EXPECT_EQ(p.FieldCoordinate, (FieldCoordinate{0.25F, 0.5F}));
                    EXPECT_EQ(p.OrderOutOfField, 3);
                    EXPECT_EQ(p.FreeKickShooter, 1);
                    EXPECT_FLOAT_EQ(p.SoftCoinPrice, 2.25F);
                    EXPECT_EQ(p.HardCoinPrice, 40);
                    EXPECT_EQ(p.Shooting, 50);
                    EXPECT_EQ(p.Strength, 66);
                    EXPECT_EQ(p.DominantFoot, PlayerModel::Foot::Left);
                    EXPECT_TRUE(p.OneYellowCardAwayToBeBanned);
                    EXPECT_EQ(p.playerStats.Corners, 7);
                    EXPECT_FLOAT_EQ(p.playerStats.Km, 211.5F);
                    EXPECT_EQ(p.jerseyPrimaryColor, CustomizationColor::DARK_BLUE);
                    EXPECT_EQ(p.crestSecondaryColor, CustomizationColor::BLACK);
                    EXPECT_EQ(p.ServerOrigin, PlayerModel::Origin::CURRENT_CLUB);
                    ASSERT_TRUE(p.SimplifiedTeam);
                    EXPECT_EQ(p.SimplifiedTeam->Name, "Porthaven Rovers");
                    EXPECT_EQ(p.SimplifiedTeam->LocalJerseyPrimaryColor, CustomizationColor::RED);
                }},
            {"missing order", With("player.json", "order_out_of_field", ""), "",
                [](const PlayerModel& p) {
                    // An absent order gets a marker value and not 0, since 0 is a real order: the
                    // club fixture has a bench player who holds it.
                    EXPECT_EQ(p.OrderOutOfField, GlobalConsts::INVALID_PLAYER_ORDER_OUT_OF_FIELD);
                }},
            {"null order", With("player.json", "order_out_of_field", "null"), "",
                [](const PlayerModel& p) { EXPECT_EQ(p.OrderOutOfField, -10); }},
            {"missing short club", With("player.json", "simplified_team", ""), "",
                [](const PlayerModel& p) { EXPECT_FALSE(p.SimplifiedTeam); }},
            {"bad position dropped alone", With("player.json", "positions", R"(["DMC","LIBERO",7])"),
                "Error deserializing PlayerModel: ",
                [](const PlayerModel& p) { EXPECT_THAT(p.Positions, ElementsAre(Position::DMC, Position::MC)); }},
            {"empty text in a member", With("player.json", "name", R"("")"), "",
                [](const PlayerModel& p) { EXPECT_EQ(p.Name, ""); }},
            {"wrong type", With("player.json", "quality", R"("high")"), "Error deserializing PlayerModel: ", nullptr},
            {"object where a list belongs", With("player.json", "positions", "{}"),
                "Error deserializing PlayerModel: ", nullptr},
            {"unknown foot", With("player.json", "foot", R"("Sideways")"),
                "Error deserializing PlayerModel: ", nullptr},
            {"unknown colour in the short club",
                With("player.json", "simplified_team", R"({"crest_primary_color":"MAUVE"})"),
                "Error deserializing PlayerModel: ", nullptr},
            {"empty text", "", "Error deserializing PlayerModel: json object is missing", nullptr},
            {"badly formed", R"({"id":"p1","positions":[)", "Error deserializing PlayerModel: ", nullptr},
            {"not an object", "[1,2]", "Error deserializing PlayerModel: ", nullptr},
            {"a bare null", "null", "Error deserializing PlayerModel: json object is missing", nullptr},
        });
}

TEST_F(PlayerModelTest, WrittenPlayerReadsBackTheSame)
{
    const auto first = Read(deserializer, Fixture("player.json"));
    ASSERT_TRUE(first.model);
    // The round trip compares two written texts and not two models, so a member that Write puts
    // out is covered without being named here. A member that Write leaves out would go unnoticed.
    const std::string written = platform::json::Serialize(*first.model, &PlayerModel::Write);
    // The two enums take different forms in the text: the origin goes out as its number, the
    // positions as their names. Changing either form changes what a reader of this JSON has to
    // accept.
    EXPECT_THAT(written, testing::HasSubstr(R"("ServerOrigin":1)"));
    EXPECT_THAT(written, testing::HasSubstr(R"("positions":["DMC","MC"])"));
    const auto again = Read(deserializer, written);
    ASSERT_TRUE(again.model);
    EXPECT_EQ(platform::json::Serialize(*again.model, &PlayerModel::Write), written);

    // Stats and coordinate are always there; a player without a short club leaves it out.
    const std::string fresh = platform::json::Serialize(PlayerModel{}, &PlayerModel::Write);
    EXPECT_THAT(fresh, testing::HasSubstr(R"("stats":{)"));
    EXPECT_THAT(fresh, testing::HasSubstr(R"("field_coordinate":{)"));
    EXPECT_THAT(fresh, testing::Not(testing::HasSubstr("simplified_team")));
    // This looks for the bare word, not for a quoted key, so it would also fail if some other key
    // of a fresh player contained "foot".
    EXPECT_THAT(fresh, testing::Not(testing::HasSubstr("foot")));
    EXPECT_TRUE(Read(deserializer, fresh).model);
}

TEST_F(PlayerModelTest, SquadListDropsABadPlayerAloneAndEmptyFormsYieldNoList)
{
    // Three players go in, and the middle one has a foot that cannot be read. The list closes up
    // behind it, so "p2" is found at index 1 and not at index 2.
    const std::string squad = "[" + Fixture("player.json") + "," + With("player.json", "foot", R"("Sideways")") + ","
        + With("player.json", "id", R"("p2")") + "]";
    const auto read = ReadList(deserializer, squad);
    ASSERT_TRUE(read.model);
    ASSERT_EQ(read.model->size(), 2u);
    EXPECT_EQ((*read.model)[1].Id, "p2");
    ASSERT_EQ(read.warnings.size(), 1u);
    // In a list the warning says "player", while a player read alone is reported under
    // "PlayerModel". Code that matches on these texts has to know both.
    EXPECT_THAT(read.warnings[0], testing::StartsWith("Error deserializing player: "));

    // An empty array and an empty text both yield no list, but only the text is worth a warning. A
    // null in the warning column stands for that silent case. Club lists behave otherwise: there
    // both forms give an empty list.
    const struct {
        const char* text;
        const char* warning;
    } empty[] = {
        {"", "Error deserializing team players: array is null or empty"},
        {"[]", nullptr},
        {"{\"id\":\"p1\"}", "Error deserializing team players: "},
        {"[{\"id\":", "Error deserializing team players: "},
    };
    for (const auto& c : empty) {
        SCOPED_TRACE(c.text);
        const auto result = ReadList(deserializer, c.text);
        EXPECT_FALSE(result.model);
        if (c.warning) {
            ASSERT_EQ(result.warnings.size(), 1u);
            EXPECT_THAT(result.warnings[0], testing::StartsWith(c.warning));
        } else {
            EXPECT_THAT(result.warnings, testing::IsEmpty());
        }
    }
}

TEST_F(PlayerModelTest, CopyKeepsAKnownOrderTheOriginAndThePlainMembers)
{
    // The source lacks the two values that a copy treats with care: its order key is removed and
    // its origin is set to 0. The rest of the fixture stays in place, so the plain members have
    // something to bring over.
    const auto read = Read(deserializer, Edit(With("player.json", "order_out_of_field", ""), "ServerOrigin", "0"));
    ASSERT_TRUE(read.model);
    const PlayerModel& source = *read.model;

    // The target is filled with values the source should not overwrite, such as 99 goals and the
    // pattern "own". A copy that took too much would show up as a changed value.
    PlayerModel squad;
    squad.OrderOutOfField = 3;
    squad.ServerOrigin = PlayerModel::Origin::CURRENT_CLUB;
    squad.playerStats.Goals = 99;
    squad.jerseyPatternId = "own";
    squad.crestPrimaryColor = CustomizationColor::PINK;
    auto ownClub = std::make_shared<TeamModel>();
    squad.SimplifiedTeam = ownClub;

    squad.CopyFromPlayerModel(source);
    EXPECT_EQ(squad.OrderOutOfField, 3);
    EXPECT_EQ(squad.ServerOrigin, PlayerModel::Origin::CURRENT_CLUB);
    EXPECT_EQ(squad.playerStats.Goals, 99);
    EXPECT_EQ(squad.jerseyPatternId, "own");
    EXPECT_EQ(squad.crestPrimaryColor, CustomizationColor::PINK);
    // Shared pointers compare by address, so this asks for the very same club object; a copy with
    // equal contents would fail.
    EXPECT_EQ(squad.SimplifiedTeam, ownClub);
    EXPECT_EQ(squad.Id, "p1");
    EXPECT_EQ(squad.Quality, 71);
    EXPECT_THAT(squad.Positions, ElementsAre(Position::DMC, Position::MC));

    // A known order and origin of the source do replace the target's.
    PlayerModel known;
    // The rule depends on the source and not on the target: the target already holds order 3 and
    // CURRENT_CLUB, and both still give way to 9 and SCOUTING.
    known.OrderOutOfField = 9;
    known.ServerOrigin = PlayerModel::Origin::SCOUTING;
    squad.CopyFromPlayerModel(known);
    EXPECT_EQ(squad.OrderOutOfField, 9);
    EXPECT_EQ(squad.ServerOrigin, PlayerModel::Origin::SCOUTING);
}

TEST_F(PlayerModelTest, InjuryBanAndContractDecideTheNextMatch)
{
    // The signs matter here. An injury of -1 counts as injured although it is below zero, while -2
    // does not, so neither "above zero" nor "not zero" would do as the test. A ban of -1 bars the
    // player just as 1 does, and the contract needs at least one year left, since 0 and -1 both
    // rule him out.
    const struct {
        int injury;
        int ban;
        bool red;
        int contract;
        bool injured;
        bool canPlay;
    } cases[] = {
        {0, 0, false, 1, false, true},
        {-1, 0, false, 1, true, false},
        {2, 0, false, 1, true, false},
        {-2, 0, false, 1, false, true},
        {0, 1, false, 1, false, false},
        {0, -1, false, 1, false, false},
        {0, 0, true, 1, false, false},
        {0, 0, false, 0, false, false},
        {0, 0, false, -1, false, false},
    };
    for (const auto& c : cases) {
        PlayerModel p;
        p.PendingInjuryDays = c.injury;
        p.PendingBanDays = c.ban;
        p.BannedDueToRedCard = c.red;
        p.ContractExpireYears = c.contract;
        EXPECT_EQ(p.IsInjured(), c.injured) << c.injury;
        EXPECT_EQ(p.CanPlayNextMatch(), c.canPlay) << c.injury << " " << c.ban << " " << c.red << " " << c.contract;
    }
}

TEST_F(PlayerModelTest, AlertPositionsAbbreviationEqualityAndText)
{
    PlayerModel p;
    p.CurrentPositionInField = Position::NOT_CALLED;
    EXPECT_EQ(p.GetPlayerPositionAbbreviation(), "NOT_CALLED");
    EXPECT_FALSE(p.IsMediumAlertPosition());
    p.CurrentPositionInField = Position::AMC;
    // Only the medium list names AMC, so the two alert checks must give different answers for the
    // same position.
    p.MediumAlertPositions = {Position::AMC};
    EXPECT_TRUE(p.IsMediumAlertPosition());
    EXPECT_FALSE(p.IsHighAlertPosition());

    PlayerModel same;
    same.Uid = "u-1";
    same.Id = "a";
    PlayerModel other = same;
    // Equality rests on Uid alone: with "u-1" on both sides a different Id does not matter, and a
    // null argument gives false. Two players without a Uid therefore count as equal, even though p
    // has a position and an alert list that the fresh one lacks.
    other.Id = "b";
    EXPECT_TRUE(same.Equals(&other));
    other.Uid = "u-2";
    EXPECT_FALSE(same.Equals(&other));
    EXPECT_FALSE(same.Equals(nullptr));
    EXPECT_TRUE(PlayerModel{}.Equals(&p));

    same.Name = "Lorne, Abe";
    same.DominantFoot = PlayerModel::Foot::Both;
    EXPECT_EQ(same.ToString(), "Player (a - Lorne, Abe - Both)");
}

TEST_F(PlayerModelTest, ComparersSortByStandingAndPrice)
{
    std::vector<PlayerModel> players(3);
    const float values[] = {2.0F, 5.0F, 3.0F};
    const int prices[] = {10, 30, 20};
    for (int i = 0; i < 3; ++i) {
        players[i].StandingValue = values[i];
        players[i].HardCoinPrice = prices[i];
    }
    // The comparers return a number below, at or above zero, while std::sort wants to know whether
    // x comes first, hence the test against zero. Sorting a copy lets each comparer start from the
    // same unsorted players.
    const auto order = [&players](int (*comparer)(const PlayerModel&, const PlayerModel&), auto key) {
        auto sorted = players;
        std::sort(
            sorted.begin(), sorted.end(), [comparer](const auto& x, const auto& y) { return comparer(x, y) < 0; });
        std::vector<float> keys;
        for (const auto& p : sorted) keys.push_back(static_cast<float>(key(p)));
        return keys;
    };
    const auto standing = [](const PlayerModel& p) { return p.StandingValue; };
    // StandingValueComparer puts the highest value first, 5, 3, 2, and
    // DescendingStandingValueComparer puts the lowest first, 2, 3, 5. Choose between them by these
    // results.
    EXPECT_THAT(order(&PlayerModel::StandingValueComparer, standing), ElementsAre(5.0F, 3.0F, 2.0F));
    EXPECT_THAT(order(&PlayerModel::DescendingStandingValueComparer, standing), ElementsAre(2.0F, 3.0F, 5.0F));
    EXPECT_THAT(order(&PlayerModel::PriceHighestComparer, [](const PlayerModel& p) { return p.HardCoinPrice; }),
        ElementsAre(30.0F, 20.0F, 10.0F));
    // Equal players must give exactly 0; a negative result would tell std::sort that a player
    // comes before itself, which breaks the ordering it requires.
    EXPECT_EQ(PlayerModel::StandingValueComparer(players[0], players[0]), 0);
}

// Skill changes are added, so 50 with 2 becomes 52 and 60 with -1 becomes 59. The condition is
// replaced instead: 90 turns into 70.5, not into a sum. A skill with no improvement set keeps its
// value.
TEST_F(PlayerModelTest, TrainingAddsEachImprovementToItsSkill)
{
    PlayerModel p;
    p.Shooting = 50;
    p.Strength = 60;
    p.Condition = 90;
    TrainedPlayerModel t;
    t.ShotingImprovement = 2;
    t.StrengthImprovement = -1;
    t.NewCondition = 70.5F;
    p.UpdateWithTrainedPlayerValues(t);
    EXPECT_EQ(p.Shooting, 52);
    EXPECT_EQ(p.Strength, 59);
    EXPECT_EQ(p.Goalkeeper, 0);
    EXPECT_FLOAT_EQ(p.Condition, 70.5F);
}

} // namespace
