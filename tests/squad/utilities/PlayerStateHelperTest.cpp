#include "squad/utilities/PlayerStateHelper.h"
#include "squad/models/PlayerModel.h"

#include <gmock/gmock.h>

namespace {

using Position = PlayerModel::PlayerPosition;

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

TEST(PlayerStateHelperTest, OneWrongOrderRenumbersTheWholeSquadAndAConsistentOneStays)
{
    struct Case {
        const char* name;
        std::vector<std::pair<Position, int>> squad;
        std::vector<int> expected;
    };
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

} // namespace
