#include "squad/utilities/PlayerStateHelper.h"

#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <algorithm>

namespace {

using Position = PlayerModel::PlayerPosition;

const std::vector<std::shared_ptr<PlayerModel>>* Squad()
{
    const IGameDataView* store = Core::GameDataView();
    if (!store || !store->GetTeam()) {
        return nullptr;
    }
    return &store->GetTeam()->Players;
}

bool HasWrongOrder(const PlayerModel& player)
{
    switch (player.CurrentPositionInField) {
    case Position::NOT_CALLED:
        return player.OrderOutOfField < PlayerStateHelper::FIRST_NOT_CALLED_ORDER;
    case Position::BENCH:
        return player.OrderOutOfField < PlayerStateHelper::FIRST_BENCH_ORDER
            || player.OrderOutOfField > PlayerStateHelper::LAST_BENCH_ORDER;
    default:
        return player.OrderOutOfField != PlayerStateHelper::IN_FIELD_ORDER;
    }
}

} // namespace

void PlayerStateHelper::CheckAndFixOrderOutOfFields()
{
    if (const auto* squad = Squad()) {
        CheckAndFixOrderOutOfFields(*squad);
    }
}

void PlayerStateHelper::FixOrderOutOfFields()
{
    if (const auto* squad = Squad()) {
        FixOrderOutOfFields(*squad);
    }
}

void PlayerStateHelper::CheckAndFixOrderOutOfFields(const std::vector<std::shared_ptr<PlayerModel>>& squad)
{
    if (std::any_of(squad.begin(), squad.end(), [](const auto& player) { return player && HasWrongOrder(*player); })) {
        FixOrderOutOfFields(squad);
    }
}

void PlayerStateHelper::FixOrderOutOfFields(const std::vector<std::shared_ptr<PlayerModel>>& squad)
{
    int bench = FIRST_BENCH_ORDER;
    int notCalled = FIRST_NOT_CALLED_ORDER;
    for (const auto& player : squad) {
        if (!player) {
            continue;
        }
        switch (player->CurrentPositionInField) {
        case Position::BENCH:
            player->OrderOutOfField = bench++;
            break;
        case Position::NOT_CALLED:
            player->OrderOutOfField = notCalled++;
            break;
        default:
            player->OrderOutOfField = IN_FIELD_ORDER;
            break;
        }
    }
}
