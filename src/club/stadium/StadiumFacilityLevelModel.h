#pragma once

#include "core/time/DateTime.h"

#include <string>
#include <vector>

namespace platform::json {
class Reader;
}

// One level of a facility: its price, its build time and what other facilities it needs.
class StadiumFacilityLevelModel {
public:
    using TimeSpan = platform::text::TimeSpan;

    int Level = 0;
    // Travels as "[-][d.]hh:mm:ss[.fffffff]".
    TimeSpan BuildingTime{0};
    std::string RewardDescription;
    // Hard coins; a speed-up pays the current level's.
    int SpeedUpPrice = 0;
    // Soft coins in millions; an upgrade pays the next level's.
    float UpgradePrice = 0;
    // Dependant facility keys of the facilities this level needs.
    std::vector<std::string> DependantFacilities;
    int DependantFacilitiesRequiredLevel = 0;

    static void Read(platform::json::Reader& in, StadiumFacilityLevelModel& model);
};
