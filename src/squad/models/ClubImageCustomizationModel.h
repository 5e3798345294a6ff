#pragma once

#include <string>

namespace platform::json {
class Reader;
}

// One jersey or crest pattern: two image layers, each tinted with one palette colour.
class ClubImageCustomizationModel {
public:
    std::string Id;
    std::string PrimaryPatternImage;
    std::string PrimaryPlatePatternImage;
    std::string SecondaryPatternImage;
    std::string SecondaryPlatePatternImage;
    // While not acquired.
    int HardCoinPrice = 0;
    bool Acquired = false;

    static void Read(platform::json::Reader& in, ClubImageCustomizationModel& model);
};
