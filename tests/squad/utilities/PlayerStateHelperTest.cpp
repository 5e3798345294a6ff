/*
 * Checks the rules that tie a player's state to the squad around him: the order numbers of players
 * off the pitch, the club a player belongs to, and the mean condition of a team. Small builders
 * make players with just the fields a rule reads, and tables of cases run them through the helper.
 * The order check changes the players in place, so its results are read back from the same squad.
 */
#include "squad/utilities/PlayerStateHelper.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <gmock/gmock.h>

namespace {

using Position = PlayerModel::PlayerPosition;

// Builds one player per pair and keeps the sequence, because renumbering hands out numbers in list
// order.
std::vector<std::shared_ptr<PlayerModel>> Squad(const std::vector<std::pair<Position, int>>& players)
{
    std::vector<std::shared_ptr<PlayerModel>> squad;
    for (const auto& [position, order] : players) {
        auto p = std::make_shared<PlayerModel>();
        p->CurrentPositionInField = position;
        p->OrderOutOfField = order;
        squad.push_back(p);
    }
    return squad;
}

std::vector<int> Orders(const std::vector<std::shared_ptr<PlayerModel>>& squad)
{
    std::vector<int> orders;
    for (const auto& p : squad) {
        orders.push_back(p->OrderOutOfField);
    }
    return orders;
}

// Bench players count from 0, players not called from 8, and anyone on the pitch has -1.
TEST(PlayerStateHelperTest, OneWrongOrderRenumbersTheWholeSquadAndAConsistentOneStays)
{
    struct Case {
        const char* name;
        std::vector<std::pair<Position, int>> squad;
        std::vector<int> expected;
    };
    // In the first case the striker's 3 is enough to renumber everybody: the bench becomes 0, 1, 2
    // in list order, the two not called become 8 and 9, and the striker -1. Bench orders 0, 2, 5
    // break no rule, so their gaps survive. In the third case the 3 of a player not called is too
    // low, and the correct bench order 4 is rewritten to 0 along with it.
    const std::vector<Case> cases{
        {"bench 0, 1, 9",
            {{Position::GK, -1}, {Position::BENCH, 0}, {Position::NOT_CALLED, 8}, {Position::BENCH, 1},
                {Position::BENCH, 9}, {Position::NOT_CALLED, 12}, {Position::ST, 3}},
            {-1, 0, 8, 1, 2, 9, -1}},
        {"gaps stay", {{Position::GK, -1}, {Position::BENCH, 0}, {Position::BENCH, 2}, {Position::BENCH, 5}},
            {-1, 0, 2, 5}},
        {"not called below 8", {{Position::NOT_CALLED, 3}, {Position::BENCH, 4}}, {8, 0}},
        {"unknown order on the pitch", {{Position::MC, -10}, {Position::BENCH, 3}}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto squad = Squad(c.squad);
        PlayerStateHelper::CheckAndFixOrderOutOfFields(squad);
        EXPECT_EQ(Orders(squad), c.expected);
    }
}

std::shared_ptr<PlayerModel> Player(std::string uid, PlayerModel::Origin origin, float condition = 0)
{
    auto p = std::make_shared<PlayerModel>();
    p->Uid = std::move(uid);
    p->ServerOrigin = origin;
    p->Condition = condition;
    return p;
}

// The origin alone does not make somebody a player of the current club; the team's list must hold
// him too. Player "b" has the right origin but is not listed, so he counts as foreign and shows
// the name of his SimplifiedTeam.
TEST(PlayerStateHelperTest, OriginsSayWhereAPlayerComesFromAndWhichClubNameItShows)
{
    using Origin = PlayerModel::Origin;
    TeamModel team;
    team.Name = "Harbour Rovers";
    team.Players = {Player("a", Origin::CURRENT_CLUB)};
    auto other = std::make_shared<TeamModel>();
    other->Name = "Millbrook Athletic";

    struct Case {
        const char* name;
        std::shared_ptr<PlayerModel> player;
        bool currentClub;
        bool noClub;
        std::string teamName;
    };
    // Changes the player it is given and returns the same pointer, so it can wrap Player() inside
    // the table.
    auto withTeam = [&](std::shared_ptr<PlayerModel> p) {
        p->SimplifiedTeam = other;
        return p;
    };
    // A promise is the odd one out: it does not count as having no club, yet it shows no club
    // name.
    const Case cases[] = {
        {"in the squad", Player("a", Origin::CURRENT_CLUB), true, false, "Harbour Rovers"},
        {"current club but not in the squad", withTeam(Player("b", Origin::CURRENT_CLUB)), false, false,
            "Millbrook Athletic"},
        {"other club", withTeam(Player("c", Origin::OTHER_CLUB)), false, false, "Millbrook Athletic"},
        {"promise", Player("d", Origin::PROMISES), false, false, ""},
        {"scouted", Player("e", Origin::SCOUTING), false, true, ""},
        {"auction", Player("f", Origin::AUCTIONS), false, true, ""},
        {"daily offer", Player("g", Origin::DAILY_PLAYER_OFFER), false, true, ""},
        {"special offer", Player("h", Origin::SPECIAL_PLAYER_OFFER), false, true, ""},
        {"undefined", Player("i", Origin::UNDEFINED), false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerStateHelper::IsPlayerFromCurrentClub(*c.player, &team), c.currentClub);
        EXPECT_EQ(PlayerStateHelper::IsPlayerFromNoClub(*c.player), c.noClub);
        EXPECT_EQ(PlayerStateHelper::GetPlayerTeamName(*c.player, &team), c.teamName);
    }
    // Without a team or a list the answer is false. The last check passes a new object with
    // another origin and still finds it, so the match goes by Uid and not by pointer.
    EXPECT_FALSE(PlayerStateHelper::IsPlayerFromCurrentClub(*Player("a", Origin::CURRENT_CLUB), nullptr));
    EXPECT_FALSE(PlayerStateHelper::IsPlayerInList(*Player("a", Origin::UNDEFINED), nullptr));
    EXPECT_TRUE(PlayerStateHelper::IsPlayerInList(*Player("a", Origin::UNDEFINED), &team.Players));
}

TEST(PlayerStateHelperTest, TheTeamConditionIsTheMeanAndAnEmptySquadHasNone)
{
    using Origin = PlayerModel::Origin;
    // The null entry is left out of both the sum and the count: (80 + 50) / 2 = 65, where dividing
    // by three would give about 43.
    EXPECT_FLOAT_EQ(PlayerStateHelper::GetTeamConditionPercent(
                        {Player("a", Origin::CURRENT_CLUB, 80), nullptr, Player("b", Origin::CURRENT_CLUB, 50)}),
        65.0f);
    EXPECT_EQ(PlayerStateHelper::GetTeamConditionPercent({}), 0.0f) << "no division by zero";
}

} // namespace
