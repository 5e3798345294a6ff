#pragma once

#include "club/training/TrainingCardModel.h"

#include <string>
#include <vector>

namespace platform::json {
class Reader;
}

// The club's second coach, or one coach of an offer, with the training cards the club trains with
// while it has this coach.
class SecondCoachModel {
public:
    int Id = 0;
    std::string Name;
    int Age = 0;
    std::string Country;
    std::string Style;
    int RemainingContract = 0;
    int Level = 0;
    // Since level 1, not within the level.
    int ExperiencePoints = 0;
    std::string PictureURL;
    float SignPrice = 0;
    std::vector<TrainingCardModel> TrainingCards;

    static void Read(platform::json::Reader& in, SecondCoachModel& model);
};
