/*
 * Keeps the facilities in named members but handles them as one array of slots. Slots builds that
 * array from member addresses, and the lookups, upgrade checks, update and JSON read walk it.
 * GetFacility differs in where it looks: it indexes the slots of the game data's stadium, not of
 * this object. The Facility values, SLOT_KEYS and both Slots lists must keep the same order,
 * because an index from one is applied to another.
 */
#include "club/stadium/StadiumModel.h"

#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "platform/json/Reader.h"

namespace {

// The JSON keys of the slots, in slot order.
constexpr std::array<const char*, StadiumModel::FACILITY_COUNT> SLOT_KEYS{"stadium", "stadium_lights",
    "stadium_merchandising", "stadium_catering", "stadium_grass", "stadium_shows", "stadium_advertising", "stadium_box",
    "stadium_scoreboard", "stadium_sound", "nursery", "parking", "training_fields", "academy", "physio"};

} // namespace

// Returns the addresses of the members, so writing through an entry fills or replaces the slot
// itself. The addresses hold only as long as this stadium object exists.
std::array<StadiumModel::FacilityRef*, StadiumModel::FACILITY_COUNT> StadiumModel::Slots()
{
    return {&StadiumFacility, &StadiumLightsFacility, &StadiumMerchandisingFacility, &StadiumCateringFacility,
        &StadiumGrassFacility, &StadiumShowsFacility, &StadiumAdvertisingFacility, &StadiumBoxFacility,
        &StadiumScoreboardFacility, &StadiumSoundFacility, &NurseryFacility, &ParkingFacility, &TrainingFieldsFacility,
        &AcademyFacility, &PhysioFacility};
}

// The read-only twin for const methods. A facility added or moved here must be added or moved in
// the other list too.
std::array<const StadiumModel::FacilityRef*, StadiumModel::FACILITY_COUNT> StadiumModel::Slots() const
{
    return {&StadiumFacility, &StadiumLightsFacility, &StadiumMerchandisingFacility, &StadiumCateringFacility,
        &StadiumGrassFacility, &StadiumShowsFacility, &StadiumAdvertisingFacility, &StadiumBoxFacility,
        &StadiumScoreboardFacility, &StadiumSoundFacility, &NurseryFacility, &ParkingFacility, &TrainingFieldsFacility,
        &AcademyFacility, &PhysioFacility};
}

StadiumModel::FacilityRef StadiumModel::GetFacility(Facility facility) const
{
    const int slot = static_cast<int>(facility);
    // The range test covers integers cast to Facility: -1 or 15 gives null instead of an index
    // outside the array. A value in range is used directly as the slot, so PROMISES, 13, picks
    // AcademyFacility.
    if (!Core::GameDataView() || !Core::GameDataView()->GetStadium() || slot < 0 || slot >= FACILITY_COUNT) {
        return nullptr;
    }
    return *Core::GameDataView()->GetStadium()->Slots()[static_cast<std::size_t>(slot)];
}

// The first match in slot order wins. Facilities use this to find the ones their next level needs.
StadiumModel::FacilityRef StadiumModel::GetFacilityByDependantFacilityKey(std::string_view key) const
{
    for (const FacilityRef* slot : Slots()) {
        if (*slot && (*slot)->DependantFacilityKey == key) {
            return *slot;
        }
    }
    return nullptr;
}

bool StadiumModel::HasActiveUpgrade() const
{
    return GetCurrentUpgradingFacility() != nullptr;
}

bool StadiumModel::IsAnyFacilityUpgradeable() const
{
    // The slots are this stadium's, but each facility checks its requirements against the game
    // data's stadium, which may be another object.
    for (const FacilityRef* slot : Slots()) {
        if (*slot && (*slot)->IsUpgradeable()) {
            return true;
        }
    }
    return false;
}

StadiumModel::FacilityRef StadiumModel::GetCurrentUpgradingFacility() const
{
    // An end date is what marks a build, even one that has already passed, so a facility stays the
    // current one until its data is replaced. If several are building, the first slot is returned.
    for (const FacilityRef* slot : Slots()) {
        if (*slot && (*slot)->IsBuilding()) {
            return *slot;
        }
    }
    return nullptr;
}

void StadiumModel::UpdateFacility(const FacilityRef& facility)
{
    // A facility without a key names no slot; matching it would overwrite every slot without one.
    if (!facility || facility->DependantFacilityKey.empty()) {
        return;
    }
    // Copied first: the slot that holds `facility`'s own key may be the one replaced.
    const std::string key = facility->DependantFacilityKey;
    // This replaces the slot's pointer and not the contents behind it: code that kept the earlier
    // pointer still sees the old facility and has to fetch the new one.
    for (FacilityRef* slot : Slots()) {
        if (*slot && (*slot)->DependantFacilityKey == key) {
            *slot = facility;
        }
    }
}

void StadiumModel::Read(platform::json::Reader& in, StadiumModel& model)
{
    in.Read("id", model.Id);
    // The entries point into `model`, so each facility read lands in its member. Key and slot
    // share the index: 10 reads "nursery" into NurseryFacility.
    const auto slots = model.Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        in.ReadObject(SLOT_KEYS[i], *slots[i], &StadiumFacilityModel::ReadShared);
    }
}
