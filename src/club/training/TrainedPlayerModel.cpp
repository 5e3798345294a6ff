#include "club/training/TrainedPlayerModel.h"

#include "platform/json/Reader.h"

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
