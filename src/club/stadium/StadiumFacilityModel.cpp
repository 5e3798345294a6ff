/*
 * Tells whether a facility can be upgraded and which requirements hold it back, and reads
 * facilities from JSON. Building state and maximum level come from the facility itself, while
 * required facilities are looked up by key in the game data's stadium. IsUpgradeable and
 * GetDependantFacilitieString apply the same test for an unmet requirement, so a change to one
 * must be made in the other.
 */
#include "club/stadium/StadiumFacilityModel.h"

#include "club/stadium/StadiumModel.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "platform/json/Reader.h"

namespace {

// The raw pointer does not keep the stadium alive, so use it within the call and do not store it.
// It is null without game data or without a stadium.
const StadiumModel* StoredStadium()
{
    return Core::GameDataView() ? Core::GameDataView()->GetStadium().get() : nullptr;
}

} // namespace

bool StadiumFacilityModel::IsBuilding() const
{
    return BuildEndDate.has_value();
}

bool StadiumFacilityModel::IsAtMaxLevel() const
{
    return MaxLevel == CurrentLevel.Level;
}

bool StadiumFacilityModel::IsUpgradeable() const
{
    if (IsBuilding() || MaxLevel == CurrentLevel.Level) {
        return false;
    }
    const StadiumModel* stadium = StoredStadium();
    // With no stadium to look in, the facility's own state alone decides.
    if (!stadium) {
        return true;
    }
    if (!NextLevel) {
        return false;
    }
    for (const std::string& key : NextLevel->DependantFacilities) {
        const auto dependency = stadium->GetFacilityByDependantFacilityKey(key);
        // A key that matches no facility does not block. With a required level of 3, a facility at
        // level 2 blocks and one at level 3 does not.
        if (dependency && dependency->CurrentLevel.Level < NextLevel->DependantFacilitiesRequiredLevel) {
            return false;
        }
    }
    return true;
}

std::string StadiumFacilityModel::GetDependantFacilitieString() const
{
    std::string names;
    const StadiumModel* stadium = StoredStadium();
    if (!NextLevel || !stadium) {
        return names;
    }
    // Unlike the upgrade check, this does not stop at the first unmet requirement, since the text
    // has to name them all.
    for (const std::string& key : NextLevel->DependantFacilities) {
        const auto dependency = stadium->GetFacilityByDependantFacilityKey(key);
        if (dependency && dependency->CurrentLevel.Level < NextLevel->DependantFacilitiesRequiredLevel) {
            if (!names.empty()) {
                names += ", ";
            }
            names += dependency->Name;
        }
    }
    return names;
}

void StadiumFacilityModel::Read(platform::json::Reader& in, StadiumFacilityModel& model)
{
    in.Read("id", model.Id);
    in.Read("name", model.Name);
    in.Read("description", model.Description);
    in.Read("level_max", model.MaxLevel);
    in.Read("upgrade_end", model.BuildEndDate);
    in.Read("dependant_facility_key", model.DependantFacilityKey);
    in.ReadObject("level_current", model.CurrentLevel, &StadiumFacilityLevelModel::Read);
    in.ReadObject("level_next", model.NextLevel, &StadiumFacilityLevelModel::Read);
}

void StadiumFacilityModel::ReadShared(platform::json::Reader& in, std::shared_ptr<StadiumFacilityModel>& model)
{
    // Fills a new facility and then swaps the pointer, so holders of the previous one keep it
    // unchanged.
    auto facility = std::make_shared<StadiumFacilityModel>();
    Read(in, *facility);
    model = std::move(facility);
}
