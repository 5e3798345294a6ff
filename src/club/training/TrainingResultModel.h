#pragma once

#include "club/training/TrainedPlayerModel.h"
#include "club/training/TrainingCardModel.h"

#include <vector>

namespace platform::json {
class Reader;
}

// The server's answer to a training.
class TrainingResultModel {
public:
    // The club's new totals, not increments.
    struct TeamImprovementsModel {
        int TeamRequiredTrainings = 0;
        float TrainingBoostAttack = 0;
        float TrainingBoostDefense = 0;
        float TrainingBoostPossession = 0;
        float TrainingBoostCondition = 0;
    };
    struct SecondCoachImprovementsModel {
        int TrainingExperiencePoints = 0;
        // Offered when the coach reached a new level; empty otherwise.
        std::vector<TrainingCardModel> newTrainingCards;
    };

    std::vector<TrainedPlayerModel> TrainedPlayers;
    TeamImprovementsModel TeamImprovements;
    SecondCoachImprovementsModel SecondCoachImprovements;

    static void Read(platform::json::Reader& in, TrainingResultModel& model);
};
