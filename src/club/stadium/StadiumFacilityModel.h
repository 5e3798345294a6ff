#pragma once

#include "club/stadium/StadiumFacilityLevelModel.h"
#include "core/time/DateTime.h"

#include <memory>
#include <optional>
#include <string>

// One of the stadium's fifteen facilities.
class StadiumFacilityModel {
public:
    std::string Id;
    std::string Name;
    std::string Description;
    int MaxLevel = 0;
    // Server time; absent while nothing is being built.
    std::optional<DateTime> BuildEndDate;
    // How other facilities' levels name this one.
    std::string DependantFacilityKey;
    StadiumFacilityLevelModel CurrentLevel;
    // Present whenever the current level is below the maximum.
    std::optional<StadiumFacilityLevelModel> NextLevel;

    bool IsBuilding() const;
    bool IsAtMaxLevel() const;
    // Neither the balance nor a build elsewhere counts here. The dependencies are looked up in the
    // game data's stadium; without one they are not checked.
    bool IsUpgradeable() const;
    // The names of the next level's unmet dependencies, joined with ", ".
    std::string GetDependantFacilitieString() const;

    static void Read(platform::json::Reader& in, StadiumFacilityModel& model);
    static void ReadShared(platform::json::Reader& in, std::shared_ptr<StadiumFacilityModel>& model);
};
