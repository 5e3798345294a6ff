#pragma once

#include "squad/models/PlayerSkill.h"

#include <string>
#include <vector>

namespace platform::json {
class Reader;
}

// One training card: the skills it trains, its level and the condition each trained player spends.
class TrainingCardModel {
public:
    std::string Id;
    std::string NameLocalizationKey;
    std::string DescriptionLocalizationKey;
    int Level = 0;
    std::vector<PlayerSkill> Skills;
    // In condition points (percent of a full condition).
    float Condition = 0;
    std::string ImageUrl;

    void CloneFromOther(const TrainingCardModel& other);

    // "id" may come as a number and is kept as its text.
    static void Read(platform::json::Reader& in, TrainingCardModel& model);
};
