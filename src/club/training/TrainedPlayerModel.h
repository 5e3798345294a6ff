#pragma once

#include <string>

namespace platform::json {
class Reader;
}

// The training result of one player: what each skill gained, and the condition after training.
struct TrainedPlayerModel {
    std::string PlayerId;
    int GoalkeeperImprovement = 0;
    int DefenseImprovement = 0;
    int AttackImprovement = 0;
    int ShotingImprovement = 0;
    int FreeKickImprovement = 0;
    int MentalityImprovement = 0;
    int PassingImprovement = 0;
    int HeadingImprovement = 0;
    int SpeedImprovement = 0;
    int StaminaImprovement = 0;
    int StrengthImprovement = 0;
    float NewCondition = 0;

    // The sum of the eleven improvements; a negative one lowers it.
    int GetTotalIncrement() const;
    // Three-way, highest total first.
    static int MostImprovementComparer(const TrainedPlayerModel& x, const TrainedPlayerModel& y);

    static void Read(platform::json::Reader& in, TrainedPlayerModel& model);
};
