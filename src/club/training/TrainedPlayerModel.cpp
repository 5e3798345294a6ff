/*
 * Reads one player's training gains from JSON and ranks players by them. The comparer relies on
 * GetTotalIncrement, which adds up the improvements afresh at each call, so there is no stored
 * total to keep in step. The new condition is read along with the gains but does not count towards
 * the total.
 */
#include "club/training/TrainedPlayerModel.h"

#include <algorithm>
#include <limits>

#include "platform/json/Reader.h"

int TrainedPlayerModel::GetTotalIncrement() const
{
    // Widened: improvements come from the server and their sum must not overflow.
    const long long total = static_cast<long long>(GoalkeeperImprovement) + DefenseImprovement + AttackImprovement
        + ShotingImprovement + FreeKickImprovement + MentalityImprovement + PassingImprovement + HeadingImprovement
        + SpeedImprovement + StaminaImprovement + StrengthImprovement;
    // Clamped before narrowing: two gains of 2,000,000,000 add up to 4,000,000,000 and come back
    // as 2,147,483,647.
    return static_cast<int>(
        std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int TrainedPlayerModel::MostImprovementComparer(const TrainedPlayerModel& x, const TrainedPlayerModel& y)
{
    // The operands are swapped to sort downwards. If x totals 12 and y totals 7, a is 7 and b is
    // 12, so the result is -1 and x comes first. Comparing instead of subtracting avoids overflow
    // at the clamped ends.
    const int a = y.GetTotalIncrement();
    const int b = x.GetTotalIncrement();
    return a < b ? -1 : (a > b ? 1 : 0);
}

void TrainedPlayerModel::Read(platform::json::Reader& in, TrainedPlayerModel& model)
{
    in.Read("id", model.PlayerId);
    in.Read("goalkeeper_skill_improvement", model.GoalkeeperImprovement);
    in.Read("defensive_skill_improvement", model.DefenseImprovement);
    in.Read("attacking_skill_improvement", model.AttackImprovement);
    in.Read("shooting_skill_improvement", model.ShotingImprovement);
    in.Read("freekick_skill_improvement", model.FreeKickImprovement);
    in.Read("mentality_skill_improvement", model.MentalityImprovement);
    in.Read("passing_skill_improvement", model.PassingImprovement);
    in.Read("heading_skill_improvement", model.HeadingImprovement);
    in.Read("speed_skill_improvement", model.SpeedImprovement);
    in.Read("stamina_skill_improvement", model.StaminaImprovement);
    in.Read("strength_skill_improvement", model.StrengthImprovement);
    in.Read("new_condition", model.NewCondition);
}
