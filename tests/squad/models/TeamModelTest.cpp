/*
 * Pins down how a club is read from JSON and written back, and how its balances, rating, standings
 * and competitions behave. The reading tests vary the team.json fixture, and the balance tests
 * work on a club built by hand. Hard coins live on the manager in Core::GameData and not on the
 * club, so SetUp puts fresh game data there for each test and counts the balance events. The last
 * test grows a large answer and reads it by two parsing routes, which must agree on the club and
 * on the warnings.
 */
#include "squad/models/TeamModel.h"
#include "competitions/competitions/CompetitionModel.h"
#include "competitions/matches/MatchModel.h"
#include "competitions/matches/TeamInMatchModel.h"
#include "core/economy/EconomyItem.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/json/BoundedParse.h"
#include "platform/json/Mapping.h"
#include "platform/json/SplitObject.h"
#include "server/gamedata/GameData.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamDeserializer.h"
#include "support/FakeGameServer.h"
#include "support/RecordsFixture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace {

using testing::ElementsAre;

class TeamModelTest : public RecordsFixture {
protected:
    // The base fixture is set up first, and Core::events has to exist by the time the subscription
    // is made. The callback is bound to this object, so the subscription must not outlive the
    // test; what Subscribe returns is handed to Keep.
    void SetUp() override
    {
        RecordsFixture::SetUp();
        Core::GameData = std::make_shared<GameData>();
        Core::GameData->Manager = std::make_shared<ManagerModel>();
        Keep(Core::events->Subscribe(EventSystems::Callback<&TeamModelTest::OnBalance>(this)));
    }

    // Only the number of events counts; what an event carries is not looked at.
    void OnBalance(const EventSystems::TeamEconomyBalanceUpdated&) { ++balanceEvents; }

    TeamDeserializer deserializer;
    // Adds up over a whole test, so a test sets it back to 0 before the step whose events it wants
    // to count.
    int balanceEvents = 0;
};

TEST_F(TeamModelTest, FixturesReadToAClubOrToOneWarning)
{
    // The rows separate three outcomes. A bad player is dropped with a warning and the others
    // close up; a match with the unknown competition type 5 is kept with a warning; a wrong type,
    // colour, date or a tactic given by name costs the whole club. Tactics are read as numbers,
    // which is why "Mixed" fails.
    ExpectCases<TeamModel>(deserializer,
        {
            {"full answer", Fixture("team.json"), "",
                [](const TeamModel& t) {
                    EXPECT_EQ(t.Id, "t1");
                    EXPECT_EQ(t.CountryCode, "GB");
                    ASSERT_TRUE(t.Manager);
                    EXPECT_EQ(t.Manager->HardCoinBalance, 120);
                    EXPECT_EQ(t.Manager->Username, "Edda Quillon");
                    ASSERT_TRUE(t.CreationDate);
                    EXPECT_EQ(platform::json::FormatDateTime(*t.CreationDate), "2019-07-01 10:00:00.000");
                    ASSERT_EQ(t.Players.size(), 2u);
                    // The first player has no place on the field or bench order to show and
                    // carries -10, while the second holds 0, a real order.
                    EXPECT_EQ(t.Players[0]->OrderOutOfField, -10);
                    EXPECT_EQ(t.Players[1]->OrderOutOfField, 0);
                    EXPECT_EQ(t.Players[1]->CurrentPositionInField, PlayerModel::PlayerPosition::BENCH);
                    using R = TeamModel::LastMatchesResult;
                    EXPECT_THAT(t.LastMatches, ElementsAre(R::Win, R::Draw, R::Lose, R::None));
                    ASSERT_EQ(t.SquadFormation.size(), 2u);
                    EXPECT_FLOAT_EQ(t.SquadFormation[1].y, 0.3F);
                    EXPECT_FLOAT_EQ(t.SoftCoinsBalance, 12.5F);
                    EXPECT_EQ(t.MoralConsumibleBalance, 3);
                    EXPECT_EQ(t.Intensity, TeamModel::TacticalIntensity::Normal);
                    EXPECT_EQ(t.PlayOffsideTrap, TeamModel::TacticalPlayOffsideTrap::Yes);
                    ASSERT_TRUE(t.SeasonStats);
                    EXPECT_EQ(t.SeasonStats->BiggestWin, "5-0");
                    ASSERT_TRUE(t.AllTimeStats);
                    EXPECT_EQ(t.AllTimeStats->LeagueCupPosition, "Semi-final");
                    EXPECT_EQ(t.LocalJerseyPrimaryColor, CustomizationColor::SKY_BLUE);
                    EXPECT_EQ(t.AwayJerseySecondaryColor, CustomizationColor::GREY);
                    // The fixture yields no stadium name of its own, so the text is made from the
                    // club's name followed by "Arena". A stadium name that is present but empty is
                    // treated the same way.
                    EXPECT_EQ(t.GetDisplayableStadiumName(), "Harrowgate Athletic Arena");
                }},
            {"missing optional keys", Edit(With("team.json", "season_stats", ""), "manager", ""), "",
                [](const TeamModel& t) {
                    // An absent block leaves a null pointer, not an empty object, so callers have
                    // to test SeasonStats and Manager before they use them.
                    EXPECT_FALSE(t.SeasonStats);
                    EXPECT_FALSE(t.Manager);
                }},
            {"bad player dropped alone",
                With("team.json", "players", R"([{"id":"b"},{"id":"a","foot":"Sideways"},{"id":"c"}])"),
                "Error deserializing team: ",
                [](const TeamModel& t) {
                    ASSERT_EQ(t.Players.size(), 2u);
                    EXPECT_EQ(t.Players[0]->Id, "b");
                    EXPECT_EQ(t.Players[1]->Id, "c");
                }},
            {"a match of a competition type the client does not know stays in the calendar",
                With("team.json", "calendar",
                    R"([{"id":"m1","competition_type":5,"schedule":"2026-04-11 20:45:00"},)"
                    R"({"id":"m2","competition_type":1,"schedule":"2026-04-18 20:45:00"}])"),
                "[JSON] team: unknown enum value 5 at 'calendar[0].competition_type', kept as its number.",
                [](const TeamModel& t) {
                    ASSERT_TRUE(t.CalendarMatches);
                    ASSERT_EQ(t.CalendarMatches->size(), 2u);
                    // The enum has no name for this value, so it is compared as a number.
                    EXPECT_EQ(static_cast<int>((*t.CalendarMatches)[0]->CompetitionType), 5);
                }},
            {"empty stadium name", With("team.json", "stadium_name", R"("")"), "",
                [](const TeamModel& t) { EXPECT_EQ(t.GetDisplayableStadiumName(), "Harrowgate Athletic Arena"); }},
            {"wrong type", With("team.json", "level", R"("four")"), "Error deserializing team: ", nullptr},
            {"object where a list belongs", With("team.json", "players", "{}"), "Error deserializing team: ", nullptr},
            {"tactic by name", With("team.json", "tactica_style", R"("Mixed")"), "Error deserializing team: ", nullptr},
            {"unknown colour", With("team.json", "crest_primary_color", R"("MAUVE")"),
                "Error deserializing team: ", nullptr},
            {"bad date", With("team.json", "create_date", R"("01/07/2019")"), "Error deserializing team: ", nullptr},
            {"empty text", "", "Error deserializing team: json object is missing", nullptr},
            {"badly formed", R"({"id":"t1","players":[{"id":)", "Error deserializing team: ", nullptr},
        });
}

TEST_F(TeamModelTest, CountryCodeBecomesGbWhenEnglishEmptyOrUnknown)
{
    // Matching is by exact case: "ES" is kept while "es" falls back to GB, as do "XX", an empty
    // string and null. The last row, with no JSON at all, removes the key. "IC" shows that a code
    // is not replaced merely for being uncommon.
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"("En")", "GB"},
        {R"("en")", "GB"},
        {R"("EN")", "GB"},
        {R"("ES")", "ES"},
        {R"("es")", "GB"},
        {R"("")", "GB"},
        {R"("XX")", "GB"},
        {R"("IC")", "IC"},
        {"null", "GB"},
        {"", "GB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto result = Read(deserializer, With("team.json", "iso_country", c.json));
        ASSERT_TRUE(result.model);
        EXPECT_EQ(result.model->CountryCode, c.expected);
    }
}

TEST_F(TeamModelTest, ClubListDropsABadClubAloneAndKeepsCountryCodes)
{
    // Three clubs go in: the first with a lower-case country, the second with a colour that cannot
    // be read, the third with the id "t3". The second is left out, so "t3" moves up to index 1.
    const std::string list = "[" + With("team.json", "iso_country", R"("es")") + ","
        + With("team.json", "local_jersey_primary_color", R"("MAUVE")") + "," + With("team.json", "id", R"("t3")")
        + "]";
    const auto read = ReadList(deserializer, list);
    ASSERT_TRUE(read.model);
    ASSERT_EQ(read.model->size(), 2u);
    // In a list the code is kept as it came, whereas a club read alone would have "es" turned into
    // "GB". Code that uses both routes can see two values for the same club.
    EXPECT_EQ((*read.model)[0].CountryCode, "es");
    EXPECT_EQ((*read.model)[1].Id, "t3");
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_THAT(read.warnings[0], testing::StartsWith("Error deserializing team: "));

    // Both empty forms give a list with nothing in it, so a caller can tell "no clubs" from the
    // broken text below, which gives no list at all.
    for (const char* empty : {"[]", ""}) {
        const auto result = ReadList(deserializer, empty);
        ASSERT_TRUE(result.model) << empty;
        EXPECT_TRUE(result.model->empty());
    }
    const auto broken = ReadList(deserializer, "[{");
    EXPECT_FALSE(broken.model);
    ASSERT_EQ(broken.warnings.size(), 1u);
    EXPECT_THAT(broken.warnings[0], testing::StartsWith("Error deserializing team: "));
}

TEST_F(TeamModelTest, AddEconomyReachesEachBalanceOnceWithWholeAmountsCutTowardZero)
{
    TeamModel team;
    Core::GameData->Manager->HardCoinBalance = 10;
    // The rows share one club and one manager and run in order, so each starts from what the rows
    // before it left. Whole balances drop the fraction: 10 with -3.7 becomes 7, 2.9 adds 2 and
    // -2.9 takes away 2. NaN adds nothing, and 1e20 is held at the largest int. The condition rows
    // rely on this order, since the second starts from the 0 that NaN left.
    const struct {
        EconomyItem item;
        float amount;
        // A function and not a value, so that the balance is read after the amount has been added.
        std::function<float()> balance;
        float expected;
    } cases[] = {
        {EconomyItem::SOFT_COIN, 1.5F, [&] { return team.SoftCoinsBalance; }, 1.5F},
        {EconomyItem::HARD_COIN, -3.7F, [&] { return static_cast<float>(team.HardCoinBalance()); }, 7.0F},
        {EconomyItem::CONSUMIBLE_INJURY, 2.9F, [&] { return static_cast<float>(team.InjuryConsumibleBalance); }, 2.0F},
        {EconomyItem::CONSUMIBLE_MORALE, -2.9F, [&] { return static_cast<float>(team.MoralConsumibleBalance); }, -2.0F},
        {EconomyItem::CONSUMIBLE_CONDITION, NAN, [&] { return static_cast<float>(team.ConditionConsumibleBalance); },
            0.0F},
        {EconomyItem::CONSUMIBLE_CONDITION, 1e20F, [&] { return static_cast<float>(team.ConditionConsumibleBalance); },
            static_cast<float>(std::numeric_limits<int>::max())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.item));
        balanceEvents = 0;
        team.AddEconomy(c.item, c.amount);
        EXPECT_FLOAT_EQ(c.balance(), c.expected);
        // One event is expected for each call, even for NaN, where the balance itself does not
        // move.
        EXPECT_EQ(balanceEvents, 1);
    }

    // The balance reads the manager of the game data, whatever club it is read on.
    EXPECT_EQ(TeamModel{}.HardCoinBalance(), 7);

    balanceEvents = 0;
    // The number 9 stands for no known item, so the call must pass without an event.
    team.AddEconomy(static_cast<EconomyItem>(9), 5.0F);
    EXPECT_EQ(balanceEvents, 0);
}

TEST_F(TeamModelTest, BalancesStayInRangeAndNeedAManagerForHardCoins)
{
    TeamModel team;
    // Balances stop at the ends of the int range. One more on the largest value leaves it there,
    // and one less on the smallest does the same; plain int arithmetic would overflow, which is
    // undefined in C++.
    team.MoralConsumibleBalance = std::numeric_limits<int>::max();
    team.AddMoraleBalance(1);
    EXPECT_EQ(team.MoralConsumibleBalance, std::numeric_limits<int>::max());
    Core::GameData->Manager->HardCoinBalance = std::numeric_limits<int>::min();
    team.AddHardCoin(-1);
    EXPECT_EQ(team.HardCoinBalance(), std::numeric_limits<int>::min());

    // Without a manager there is nowhere to keep hard coins, so adding 5 is dropped without an
    // event and the balance reads as 0.
    Core::GameData->Manager = {};
    balanceEvents = 0;
    team.AddHardCoin(5);
    EXPECT_EQ(team.HardCoinBalance(), 0);
    EXPECT_EQ(balanceEvents, 0);
}

TEST_F(TeamModelTest, RatingStandingsAndText)
{
    TeamModel team;
    // An empty squad has to give 0, because an average over no players would divide by zero.
    team.UpdateGeneralRating();
    EXPECT_EQ(team.GeneralRating, 0.0F);
    // The qualities 70 and 71 are chosen for their average of 70.5; integer division would lose
    // the half and give 70.
    for (int quality : {70, 71}) {
        auto player = std::make_shared<PlayerModel>();
        player->Quality = quality;
        team.Players.push_back(player);
    }
    // The rating is a stored field, so adding to Players does not move it; it has to be worked out
    // again after the squad changes.
    team.UpdateGeneralRating();
    EXPECT_FLOAT_EQ(team.GeneralRating, 70.5F);

    std::vector<TeamModel> table(3);
    table[0].Position = 3;
    table[1].Position = 1;
    table[2].Position = 2;
    // The comparer answers with a signed number, which the test against zero turns into the yes or
    // no that std::sort needs. Position 1 comes first, so the table runs from the leader down.
    std::sort(table.begin(), table.end(),
        [](const TeamModel& x, const TeamModel& y) { return TeamModel::TeamStandingComparer(x, y) < 0; });
    EXPECT_EQ(table[0].Position, 1);
    EXPECT_EQ(table[2].Position, 3);

    team.Id = "t1";
    team.Name = "Brackwater";
    team.CountryCode = "GB";
    team.StadiumName = "The Kiln";
    EXPECT_EQ(team.GetDisplayableStadiumName(), "The Kiln");
    // The club has no creation date, so the text simply ends after "since ".
    EXPECT_EQ(team.ToString(), "Team (t1 - Brackwater - GB since )");
}

TEST_F(TeamModelTest, WrittenClubReadsBackTheSame)
{
    const auto first = Read(deserializer, Fixture("team.json"));
    ASSERT_TRUE(first.model);
    const std::string written = platform::json::Serialize(*first.model, &TeamModel::Write);
    // These checks fix the written forms: tactics and results go out as numbers, with win, draw,
    // lose and none as 2, 1, 0 and -1, while colours go out by name.
    EXPECT_THAT(written, testing::HasSubstr(R"("tactica_effort":3)"));
    EXPECT_THAT(written, testing::HasSubstr(R"("last_matches":[2,1,0,-1])"));
    EXPECT_THAT(written, testing::HasSubstr(R"("crest_primary_color":"YELLOW")"));
    const auto again = Read(deserializer, written);
    ASSERT_TRUE(again.model);
    EXPECT_EQ(platform::json::Serialize(*again.model, &TeamModel::Write), written);

    // The club's competitions survive the round trip, and the first of a type is the one found.
    ASSERT_EQ(again.model->Competitions.size(), 3u);
    const auto league = again.model->GetCompetition(CompetitionType::LEAGUE);
    ASSERT_TRUE(league);
    EXPECT_EQ(league->Id, "lg-3");
    ASSERT_TRUE(again.model->GetCompetition(CompetitionType::CUP));
    EXPECT_EQ(again.model->GetCompetition(CompetitionType::CUP)->Id, "cup-9");
    // A type the club does not play in gives a null result, and so does any type on a club with no
    // competitions; callers have to test it before use.
    EXPECT_FALSE(again.model->GetCompetition(CompetitionType::FRIENDLY_TOUR));
    EXPECT_FALSE(TeamModel{}.GetCompetition(CompetitionType::LEAGUE));

    TeamInMatchModel side;
    // Info gets its own copy of the club. If the fixture had no players it would stay null and the
    // check on Info below would fail, so the squad in team.json must not be emptied.
    side.Info = first.model->Players.empty() ? nullptr : std::make_shared<TeamModel>(*first.model);
    side.Score = 2;
    const std::string sideText = platform::json::Serialize(side, &TeamInMatchModel::Write);
    const auto sideBack
        = platform::json::Parse<TeamInMatchModel>(sideText, "TeamInMatchModel", &TeamInMatchModel::Read);
    ASSERT_TRUE(sideBack.model);
    ASSERT_TRUE(sideBack.model->Info);
    EXPECT_EQ(sideBack.model->Info->Name, "Harrowgate Athletic");
    EXPECT_EQ(sideBack.model->Score, 2);
}

// The fake server's answer with its squad and calendar grown, as a large club's answer comes:
// players copied with their keys in other orders, some without a key, some with a null or a key
// the reader does not know.
std::string GrownAnswer()
{
    std::ifstream file(testsupport::FakeGameServer::DefaultFixtures() / "initial.json");
    std::stringstream text;
    text << file.rdbuf();
    // The ordered kind of JSON keeps keys in the order they were added. The plain kind would sort
    // them and undo the reordering below.
    nlohmann::ordered_json answer = nlohmann::ordered_json::parse(text.str());
    // This reference points into answer and stays valid because the loop adds to the lists inside
    // the team and adds no key to answer itself.
    nlohmann::ordered_json& team = answer["team"];
    // Copied, not referenced, because the loop appends to the same list. With a reference the
    // source set would grow as it is read, and an append could move the element that from refers
    // to.
    const nlohmann::ordered_json players = team["players"];
    const nlohmann::ordered_json matches = team["calendar"];
    for (std::size_t i = 0; i < 400; ++i) {
        const nlohmann::ordered_json& from = players[i % players.size()];
        std::vector<std::string> keys;
        for (const auto& member : from.items()) {
            keys.push_back(member.key());
        }
        // The keys are turned one place further for every 50 players: 0 to 49 keep their order,
        // and player 120 starts with its third key since 120 / 50 is 2. The remainder keeps the
        // shift inside the list for players with few keys.
        std::rotate(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>((i / 50) % keys.size()), keys.end());
        nlohmann::ordered_json player = nlohmann::ordered_json::object();
        for (const std::string& key : keys) {
            player[key] = from[key];
        }
        // Set after the keys are copied, so it replaces the id of the source player and each grown
        // player has its own.
        player["id"] = "grown-" + std::to_string(i);
        // Players are spread over seven kinds by their number. Remainders 1 to 4 each get one
        // oddity, and 0, 5 and 6 stay as copied, so player 9 gets a null wage because 9 % 7 is 2.
        switch (i % 7) {
        case 1:
            player.erase("age");
            break;
        case 2:
            player["wage"] = nullptr;
            break;
        case 3:
            player["not_read"] = 1;
            break;
        case 4:
            player["stats"] = {{"assists", 2}, {"goals", 3}};
            break;
        default:
            break;
        }
        team["players"].push_back(std::move(player));
        // Every eighth player also brings a match, from 0 to 392, which makes 50 more in the
        // calendar.
        if (i % 8 == 0) {
            nlohmann::ordered_json match = matches[i % matches.size()];
            match["id"] = "grown-match-" + std::to_string(i);
            team["calendar"].push_back(std::move(match));
        }
    }
    return answer.dump();
}

// The club is read straight from the download's one parse; it is the club the tree reader gives.
TEST_F(TeamModelTest, AGrownClubReadsFromTheSplitAsFromItsTree)
{
    const std::string answer = GrownAnswer();
    const auto members = platform::json::SplitObject(answer);
    ASSERT_TRUE(members);
    const auto team = std::find_if(
        members->begin(), members->end(), [](const platform::json::ObjectMember& m) { return m.key == "team"; });
    // The iterator has to be checked before it is used, as an answer without a team would leave it
    // at the end.
    ASSERT_NE(team, members->end());
    ASSERT_TRUE(team->value);
    const auto direct = platform::json::ParseValue<TeamModel>(team->value, "TeamModel", &TeamModel::Read);

    const auto tree = platform::json::ParseBounded(answer);
    ASSERT_TRUE(tree);
    const auto fromTree = platform::json::ParseValue<TeamModel>(tree->at("team"), "TeamModel", &TeamModel::Read);

    ASSERT_TRUE(direct.model && fromTree.model);
    // More than 400 means the players of the original answer are still there beside the grown
    // ones, and that none of the oddities cost the squad its size.
    EXPECT_GT(direct.model->Players.size(), 400u);
    EXPECT_EQ(platform::json::Serialize(*direct.model, &TeamModel::Write),
        platform::json::Serialize(*fromTree.model, &TeamModel::Write));
    // Equal clubs are not enough: both routes must also report the same warnings in the same
    // order.
    EXPECT_EQ(direct.warnings, fromTree.warnings);
}

} // namespace
