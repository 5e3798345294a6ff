#pragma once

#include "club/stadium/StadiumFacilityModel.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

// The club's stadium: fifteen facility slots, walked in the order of Facility. A slot the server
// left out is empty and skipped by every walk.
class StadiumModel {
public:
    enum class Facility : int {
        STADIUM = 0,
        LIGHTS = 1,
        MERCHANDISING = 2,
        CATERING = 3,
        GRASS = 4,
        SHOWS = 5,
        ADVERTISING = 6,
        BOX = 7,
        SCOREBOARD = 8,
        SOUND = 9,
        NURSERY = 10,
        PARKING = 11,
        TRAINING_FIELDS = 12,
        PROMISES = 13,
        PHYSIOTHERAPY = 14,
    };
    static constexpr int FACILITY_COUNT = 15;

    using FacilityRef = std::shared_ptr<StadiumFacilityModel>;

    std::string Id;
    FacilityRef StadiumFacility;
    FacilityRef StadiumLightsFacility;
    FacilityRef StadiumMerchandisingFacility;
    FacilityRef StadiumCateringFacility;
    FacilityRef StadiumGrassFacility;
    FacilityRef StadiumShowsFacility;
    FacilityRef StadiumAdvertisingFacility;
    FacilityRef StadiumBoxFacility;
    FacilityRef StadiumScoreboardFacility;
    FacilityRef StadiumSoundFacility;
    FacilityRef NurseryFacility;
    FacilityRef ParkingFacility;
    FacilityRef TrainingFieldsFacility;
    FacilityRef AcademyFacility;
    FacilityRef PhysioFacility;

    // Answers from the game data's stadium, whichever stadium it is asked of; none without one.
    FacilityRef GetFacility(Facility facility) const;
    FacilityRef GetFacilityByDependantFacilityKey(std::string_view key) const;
    bool HasActiveUpgrade() const;
    bool IsAnyFacilityUpgradeable() const;
    FacilityRef GetCurrentUpgradingFacility() const;
    // Puts this very facility in every slot whose facility has its key.
    void UpdateFacility(const FacilityRef& facility);

    static void Read(platform::json::Reader& in, StadiumModel& model);

private:
    std::array<FacilityRef*, FACILITY_COUNT> Slots();
    std::array<const FacilityRef*, FACILITY_COUNT> Slots() const;
};
