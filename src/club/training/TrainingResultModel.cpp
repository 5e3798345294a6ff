/*
 * Reads a training's answer by handing each nested object or list to its own reader. Read is the
 * entry point; the two file-local functions serve it as callbacks for the team and second coach
 * parts, and cards and players bring their own Read.
 */
#include "club/training/TrainingResultModel.h"

#include "platform/json/Reader.h"

namespace {

void ReadTeamImprovements(platform::json::Reader& in, TrainingResultModel::TeamImprovementsModel& model)
{
    in.Read("team_required_trainings", model.TeamRequiredTrainings);
    in.Read("training_boost_attack", model.TrainingBoostAttack);
    in.Read("training_boost_defense", model.TrainingBoostDefense);
    in.Read("training_boost_possession", model.TrainingBoostPossession);
    in.Read("training_boost_condition", model.TrainingBoostCondition);
}

void ReadSecondCoachImprovements(platform::json::Reader& in, TrainingResultModel::SecondCoachImprovementsModel& model)
{
    in.Read("training_experience_points", model.TrainingExperiencePoints);
    // Cards go through TrainingCardModel::Read, so one unknown skill fails that card here too.
    in.ReadList("new_training_cards", model.newTrainingCards, &TrainingCardModel::Read);
}

} // namespace

void TrainingResultModel::Read(platform::json::Reader& in, TrainingResultModel& model)
{
    in.ReadList("trained_players", model.TrainedPlayers, &TrainedPlayerModel::Read);
    in.ReadObject("team_improvements", model.TeamImprovements, &ReadTeamImprovements);
    in.ReadObject("second_coach_improvements", model.SecondCoachImprovements, &ReadSecondCoachImprovements);
}
