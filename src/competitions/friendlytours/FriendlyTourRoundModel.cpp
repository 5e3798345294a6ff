/*
 * Reads a tour round with its nested bot club, rewards and status, and orders rounds by Order. The
 * round's Read calls the status and reward readers as callbacks.
 */
#include "competitions/friendlytours/FriendlyTourRoundModel.h"

#include "platform/json/EnumNames.h"
#include "platform/json/Reader.h"
#include "squad/models/TeamModel.h"

namespace {

// Built once, on first use.
const platform::json::EnumNames<FriendlyTourRoundStatusModel::RoundStatus>& RoundStatusNames()
{
    using S = FriendlyTourRoundStatusModel::RoundStatus;
    static const platform::json::EnumNames<S> names{
        {S::BLOCKED, "BLOCKED"}, {S::PLAYABLE, "PLAYABLE"}, {S::TO_CLAIM, "TO_CLAIM"}, {S::CLAIMED, "CLAIMED"}};
    return names;
}

} // namespace

void FriendlyTourRoundStatusModel::Read(platform::json::Reader& in, FriendlyTourRoundStatusModel& model)
{
    in.Read("id", model.Id);
    in.Read("status", model.Status, RoundStatusNames());
}

void FriendlyTourRoundModel::Read(platform::json::Reader& in, FriendlyTourRoundModel& model)
{
    in.Read("id", model.Id);
    in.Read("x", model.x);
    in.Read("y", model.y);
    in.Read("order", model.Order);
    in.Read("open_date", model.OpenDate);
    // Read into a new team that is handed over only on success, so BotTeam does not end up
    // pointing at a blank club when the field is missing.
    auto team = std::make_shared<TeamModel>();
    if (in.ReadObject("team", *team, &TeamModel::Read) == platform::json::FieldState::READ) {
        model.BotTeam = std::move(team);
    }
    in.ReadList("rewards", model.Rewards, &FriendlyTourRewardModel::Read);
    in.ReadObject("status", model.RoundStatus, &FriendlyTourRoundStatusModel::Read);
}

int FriendlyTourRoundComparer::Compare(const FriendlyTourRoundModel& x, const FriendlyTourRoundModel& y)
{
    // Gives -1, 0 or 1 without subtracting the values, which could overflow: Order 2 against 5 is
    // 0 - 1 = -1.
    return (x.Order > y.Order) - (x.Order < y.Order);
}
