/*
 * Classifies players by where they came from, repairs their order numbers outside the field and
 * averages the squad's condition. Overloads without a squad or team fetch the user's team through
 * Core and pass it on to the overload that does the work. When there is no team, the repairs do
 * nothing and the average is 0.
 */
#include "squad/utilities/PlayerStateHelper.h"

#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <algorithm>

namespace {

using Position = PlayerModel::PlayerPosition;
using Origin = PlayerModel::Origin;

// Null when there is no data view or no team yet. The pointer is borrowed from the store, so
// callers here use it at once and do not keep it.
const TeamModel* Team()
{
    const IGameDataView* store = Core::GameDataView();
    return store ? store->GetTeam().get() : nullptr;
}

const std::vector<std::shared_ptr<PlayerModel>>* Squad()
{
    const TeamModel* team = Team();
    return team ? &team->Players : nullptr;
}

// Tests the order against the range for the player's position: bench orders have both bounds,
// reserves only a lower one, and all other positions need exactly IN_FIELD_ORDER. Each player is
// judged alone, without comparing orders between players.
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
    // A single wrong order renumbers the whole squad; if all are in range, the existing orders
    // stay untouched.
    if (std::any_of(squad.begin(), squad.end(), [](const auto& player) { return player && HasWrongOrder(*player); })) {
        FixOrderOutOfFields(squad);
    }
}

// Numbers bench and reserves separately, in list order, ignoring their earlier orders. Bench,
// field, bench gives FIRST_BENCH_ORDER, IN_FIELD_ORDER and FIRST_BENCH_ORDER + 1. Null entries use
// up no number.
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

bool PlayerStateHelper::IsPlayerFromCurrentClub(const PlayerModel& player)
{
    return IsPlayerFromCurrentClub(player, Team());
}

bool PlayerStateHelper::IsPlayerFromCurrentClub(const PlayerModel& player, const TeamModel* team)
{
    // The origin alone is not enough: the player must also be in the team's list, so one who is no
    // longer there does not count.
    return player.ServerOrigin == Origin::CURRENT_CLUB && team && IsPlayerInList(player, &team->Players);
}

bool PlayerStateHelper::IsPlayerFromScouting(const PlayerModel& player)
{
    return player.ServerOrigin == Origin::SCOUTING;
}

bool PlayerStateHelper::IsPlayerPromiseOffer(const PlayerModel& player)
{
    return player.ServerOrigin == Origin::PROMISES;
}

bool PlayerStateHelper::IsDailyPlayerOffer(const PlayerModel& player)
{
    return player.ServerOrigin == Origin::DAILY_PLAYER_OFFER;
}

bool PlayerStateHelper::IsPlayerOnAuction(const PlayerModel& player)
{
    return player.ServerOrigin == Origin::AUCTIONS;
}

bool PlayerStateHelper::IsPlayerFromOtherClub(const PlayerModel& player)
{
    return player.ServerOrigin == Origin::OTHER_CLUB;
}

// Defined by exclusion, so scouting, daily offer and auction players count as having no club, and
// so would an origin added later. Promise offers are neither from no club nor from another club.
bool PlayerStateHelper::IsPlayerFromNoClub(const PlayerModel& player)
{
    return player.ServerOrigin != Origin::CURRENT_CLUB && player.ServerOrigin != Origin::PROMISES
        && player.ServerOrigin != Origin::OTHER_CLUB;
}

bool PlayerStateHelper::IsPlayerInList(const PlayerModel& player, const std::vector<std::shared_ptr<PlayerModel>>* list)
{
    // Compares with Equals, so a separate object for the same player can match. A null list
    // contains nobody, and null entries are skipped.
    return list && std::any_of(list->begin(), list->end(), [&](const auto& p) { return p && p->Equals(&player); });
}

std::string PlayerStateHelper::GetPlayerTeamName(const PlayerModel& player)
{
    return GetPlayerTeamName(player, Team());
}

std::string PlayerStateHelper::GetPlayerTeamName(const PlayerModel& player, const TeamModel* team)
{
    // This check is true only with a non-null team, which makes reading the team's name below
    // valid. A current-club player missing from the list falls through to the name of their
    // SimplifiedTeam, or to an empty string.
    if (IsPlayerFromCurrentClub(player, team)) {
        return team->Name;
    }
    return player.SimplifiedTeam ? player.SimplifiedTeam->Name : std::string();
}

float PlayerStateHelper::GetTeamConditionPercent()
{
    const auto* squad = Squad();
    return squad ? GetTeamConditionPercent(*squad) : 0.0f;
}

// Averages over the players present; null entries count neither in the sum nor in the divisor.
// Conditions of 80 and 60 with a null between them give 140 / 2 = 70.
float PlayerStateHelper::GetTeamConditionPercent(const std::vector<std::shared_ptr<PlayerModel>>& squad)
{
    float sum = 0.0f;
    int count = 0;
    for (const auto& player : squad) {
        if (player) {
            sum += player->Condition;
            ++count;
        }
    }
    // An empty squad, or one of null entries only, gives 0 instead of dividing by zero.
    return count > 0 ? sum / float(count) : 0.0f;
}
