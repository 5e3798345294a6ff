/*
 * Checks how a stadium with its facilities and the answer to an upgrade are read, and the rules
 * that decide whether a facility is building, blocked or upgradeable. Most of the rule tests begin
 * with Stored, which puts the fixture stadium into Core::GameData, because lookups by slot and by
 * dependency go there and not to the object they are called on. The tests then change levels,
 * build dates and dependencies in place through At and Needs and ask the models again. The last
 * ones put a facility from an answer into its slot, which is found by its key.
 */
#include "club/stadium/StadiumDeserializer.h"
#include "club/stadium/StadiumUpdateResultDeserializer.h"
#include "core/locator/Core.h"
#include "platform/json/Mapping.h"
#include "server/gamedata/GameData.h"
#include "support/RecordsFixture.h"

#include <chrono>
#include <gmock/gmock.h>

using namespace std::chrono;
using Facility = StadiumModel::Facility;

namespace {

class StadiumRecordsTest : public RecordsFixture {
protected:
    // The fixture stadium, stored in the game data: every facility at level 2 of 5, its next level
    // needing the stadium at 2, the grass being built and the physiotherapy at its maximum.
    StadiumModel& Stored()
    {
        auto parsed = platform::json::Parse<StadiumModel>(Fixture("stadium.json"), "StadiumModel", &StadiumModel::Read);
        // EXPECT and not ASSERT, since a fatal assertion needs a function returning void. The
        // helper therefore goes on after a failed read and stores an empty stadium in place of the
        // parsed one.
        EXPECT_TRUE(parsed.model);
        Core::GameData = std::make_shared<GameData>();
        Core::GameData->Stadium = std::make_shared<StadiumModel>(parsed.model ? *parsed.model : StadiumModel{});
        // The stadium belongs to the game data, so this reference must not be used once the
        // Stadium there is reset or replaced.
        return *Core::GameData->Stadium;
    }

    // Follows the pointer without a check. GetFacility answers from the game data, so Stored must
    // have run and the slot must be filled; the loops over the slots count on the fixture filling
    // all of them.
    static StadiumFacilityModel& At(StadiumModel& stadium, Facility facility) { return *stadium.GetFacility(facility); }

    // One required level applies to all the keys. NextLevel is followed without a check, so this
    // does not suit the physiotherapy, which has no next level in the fixture.
    static void Needs(StadiumFacilityModel& facility, std::vector<std::string> keys, int level)
    {
        facility.NextLevel->DependantFacilities = std::move(keys);
        facility.NextLevel->DependantFacilitiesRequiredLevel = level;
    }
};

TEST_F(StadiumRecordsTest, StadiumFixtures)
{
    StadiumDeserializer deserializer;
    // A facility left out is accepted and stays null, but one that is present must read whole: a
    // wrong type or an unreadable building time deep inside a level fails the entire stadium.
    ExpectCases<StadiumModel>(deserializer,
        {
            {"full answer", Fixture("stadium.json"), "",
                [](const StadiumModel& m) {
                    EXPECT_EQ(m.Id, "st-7");
                    // The facilities are pointers that may be null, so the check stops here before
                    // the lines below follow them.
                    ASSERT_TRUE(m.AcademyFacility && m.PhysioFacility && m.StadiumGrassFacility);
                    EXPECT_EQ(m.AcademyFacility->Id, "f13");
                    EXPECT_EQ(m.AcademyFacility->DependantFacilityKey, "key_academy");
                    EXPECT_EQ(m.StadiumFacility->Name, "Kestrel Park");
                    EXPECT_EQ(m.StadiumFacility->MaxLevel, 5);
                    const StadiumFacilityLevelModel& current = m.StadiumFacility->CurrentLevel;
                    EXPECT_EQ(current.Level, 2);
                    EXPECT_EQ(current.BuildingTime, hours{2});
                    EXPECT_EQ(current.RewardDescription, "+2 fans\n");
                    EXPECT_EQ(current.SpeedUpPrice, 10);
                    EXPECT_FLOAT_EQ(current.UpgradePrice, 0.5F);
                    ASSERT_TRUE(m.StadiumLightsFacility->NextLevel);
                    const StadiumFacilityLevelModel& next = *m.StadiumLightsFacility->NextLevel;
                    // In the day and clock form this span is written 1.06:30:15.
                    EXPECT_EQ(next.BuildingTime, days{1} + hours{6} + minutes{30} + seconds{15});
                    EXPECT_THAT(next.DependantFacilities, testing::ElementsAre("key_stadium"));
                    EXPECT_EQ(next.DependantFacilitiesRequiredLevel, 2);
                    EXPECT_EQ(m.StadiumGrassFacility->BuildEndDate,
                        DateTime{local_days{year{2026} / 5 / 4}} + hours{10} + minutes{30});
                    // The end date is optional, and having one is what marks a facility as being
                    // built; here that is the grass and not the lights.
                    EXPECT_FALSE(m.StadiumLightsFacility->BuildEndDate);
                    EXPECT_FALSE(m.PhysioFacility->NextLevel);
                }},
            {"missing facility", With("stadium.json", "parking", ""), "",
                [](const StadiumModel& m) {
                    EXPECT_FALSE(m.ParkingFacility);
                    EXPECT_TRUE(m.NurseryFacility);
                }},
            {"empty name", Edit(Fixture("stadium.json"), "stadium", R"({"id":"f0","name":""})"), "",
                [](const StadiumModel& m) { EXPECT_EQ(m.StadiumFacility->Name, ""); }},
            {"wrong type", With("stadium.json", "academy", R"({"level_max":"five"})"),
                "Error deserializing StadiumModel: ", nullptr},
            {"facility not an object", With("stadium.json", "stadium_box", "3"),
                "Error deserializing StadiumModel: ", nullptr},
            {"unreadable building time",
                With("stadium.json", "nursery", R"({"level_current":{"building_time":"soon"}})"),
                "Error deserializing StadiumModel: ", nullptr},
            {"empty text", "", "Error deserializing StadiumModel: json object is missing", nullptr},
            {"badly formed", R"({"id":"st-7","stadium":{)", "Error deserializing StadiumModel: ", nullptr},
        });
    EXPECT_FALSE(ReadList(deserializer, "[]").model);

    StadiumUpdateResultDeserializer results;
    // An answer without a facility is still a valid result and leaves the pointer null, which
    // UpdateFacility accepts without changing anything.
    ExpectCases<StadiumUpdateResultModel>(results,
        {
            {"full answer", Fixture("stadium_update_result.json"), "",
                [](const StadiumUpdateResultModel& m) {
                    EXPECT_FLOAT_EQ(m.SoftCoinCost, 1.25F);
                    EXPECT_EQ(m.HardCoinCost, 0);
                    ASSERT_TRUE(m.Facility);
                    EXPECT_EQ(m.Facility->DependantFacilityKey, "key_stadium_lights");
                    EXPECT_TRUE(m.Facility->IsBuilding());
                }},
            {"missing facility", With("stadium_update_result.json", "facility", ""), "",
                [](const StadiumUpdateResultModel& m) { EXPECT_FALSE(m.Facility); }},
            {"wrong type", With("stadium_update_result.json", "hard_coin_cost", R"("ten")"),
                "Error deserializing StadiumUpdateResultModel: ", nullptr},
            // The upgrade is charged: a facility that cannot be read whole fails the whole answer.
            {"an unreadable dependant facility fails the whole answer",
                With("stadium_update_result.json", "facility",
                    R"({"dependant_facility_key":"key_stadium_lights","level_next":{"dependant_facilities":["a",3]}})"),
                "Error deserializing StadiumUpdateResultModel: ", nullptr},
            {"empty text", "", "Error deserializing StadiumUpdateResultModel: json object is missing", nullptr},
            {"badly formed", "{\"soft_coin_cost\":", "Error deserializing StadiumUpdateResultModel: ", nullptr},
        });
}

TEST_F(StadiumRecordsTest, BuildingTimeReadsTheDayAndClockForm)
{
    // The form is an optional minus, optional days with a dot, then hours and minutes, with
    // optional seconds and fraction. Hours end at 23, minutes and seconds at 59. A number without
    // a clock part, such as 12 or 1.2, is refused, and so are a trailing space and an hour count
    // of eleven digits. A fraction below a millisecond, 0.1234 ms in the fourth case, comes out as
    // 0. nullopt marks text that must fail the whole level.
    const struct {
        const char* text;
        std::optional<milliseconds> span;
    } cases[] = {
        {"00:00:00", milliseconds{0}},
        {"2.00:00:01", days{2} + seconds{1}},
        {"00:00:30.5", milliseconds{30'500}},
        {"00:00:00.0001234", milliseconds{0}},
        {"01:30", hours{1} + minutes{30}},
        {"-00:10:00", -minutes{10}},
        {"24:00:00", std::nullopt},
        {"12:60:00", std::nullopt},
        {"12:00:60", std::nullopt},
        {"1.2", std::nullopt},
        {"12", std::nullopt},
        {"12:00:00 ", std::nullopt},
        {"", std::nullopt},
        {"99999999999:00:00", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = std::string(R"({"building_time":")") + c.text + "\"}";
        const auto level = platform::json::Parse<StadiumFacilityLevelModel>(
            text, "StadiumFacilityLevelModel", &StadiumFacilityLevelModel::Read);
        // Has to end the test on a mismatch, because the comparison below follows level.model
        // whenever a span is expected.
        ASSERT_EQ(level.model.has_value(), c.span.has_value());
        if (c.span) {
            EXPECT_EQ(level.model->BuildingTime, *c.span);
        }
    }
}

TEST_F(StadiumRecordsTest, CurrentUpgradeIsTheFirstBuildInSlotOrder)
{
    StadiumModel& stadium = Stored();
    EXPECT_TRUE(stadium.HasActiveUpgrade());
    EXPECT_EQ(stadium.GetCurrentUpgradingFacility(), stadium.StadiumGrassFacility);

    // Three facilities now count as building. The default date lies far in the past, yet having a
    // date is enough. The lights come before the physiotherapy and the grass in slot order, so
    // they are the answer although their date was set last.
    stadium.PhysioFacility->BuildEndDate = DateTime{};
    stadium.StadiumLightsFacility->BuildEndDate = DateTime{};
    EXPECT_EQ(stadium.GetCurrentUpgradingFacility(), stadium.StadiumLightsFacility);

    stadium.PhysioFacility->BuildEndDate.reset();
    stadium.StadiumLightsFacility->BuildEndDate.reset();
    stadium.StadiumGrassFacility->BuildEndDate.reset();
    EXPECT_FALSE(stadium.HasActiveUpgrade());
    EXPECT_FALSE(stadium.GetCurrentUpgradingFacility());
}

TEST_F(StadiumRecordsTest, GetFacilityAnswersFromTheStoredStadiumWithinItsSlots)
{
    StadiumModel other;
    EXPECT_FALSE(other.GetFacility(Facility::STADIUM)); // nothing stored yet

    StadiumModel& stadium = Stored();
    // Slot names and member names differ in places: PROMISES is the slot of AcademyFacility.
    EXPECT_EQ(stadium.GetFacility(Facility::PROMISES), stadium.AcademyFacility);
    EXPECT_EQ(stadium.GetFacility(Facility::PHYSIOTHERAPY), stadium.PhysioFacility);
    // The object called has no facilities of its own and still answers, because GetFacility looks
    // in the stored stadium.
    EXPECT_EQ(other.GetFacility(Facility::STADIUM), stadium.StadiumFacility);
    // Slots run from 0 to 14; a value just outside either end answers null and does not index past
    // the facilities.
    EXPECT_FALSE(stadium.GetFacility(static_cast<Facility>(15)));
    EXPECT_FALSE(stadium.GetFacility(static_cast<Facility>(-1)));

    EXPECT_EQ(stadium.GetFacilityByDependantFacilityKey("key_parking"), stadium.ParkingFacility);
    // Keys are compared with regard to case.
    EXPECT_FALSE(stadium.GetFacilityByDependantFacilityKey("KEY_PARKING"));
}

TEST_F(StadiumRecordsTest, AnyOfTheFifteenBlocksAnUpgradeBelowTheRequiredLevel)
{
    StadiumModel& stadium = Stored();
    StadiumFacilityModel& lights = At(stadium, Facility::LIGHTS);
    // The walk includes the lights themselves, which then wait for their own level under the same
    // rule as the others.
    for (int slot = 0; slot < StadiumModel::FACILITY_COUNT; ++slot) {
        StadiumFacilityModel& dependency = At(stadium, static_cast<Facility>(slot));
        SCOPED_TRACE(dependency.Name);
        // Kept and put back at the end of the round, so that each slot is tested against an
        // otherwise unchanged stadium.
        const int level = dependency.CurrentLevel.Level;
        // One level short of the required 3 blocks the upgrade, and reaching 3 exactly frees it.
        // The unknown key ahead of the real one is passed over in both the decision and the text.
        dependency.CurrentLevel.Level = 2;
        Needs(lights, {"key_nowhere", dependency.DependantFacilityKey}, 3);
        EXPECT_FALSE(lights.IsUpgradeable());
        EXPECT_EQ(lights.GetDependantFacilitieString(), dependency.Name);

        dependency.CurrentLevel.Level = 3;
        EXPECT_TRUE(lights.IsUpgradeable());
        EXPECT_EQ(lights.GetDependantFacilitieString(), "");
        dependency.CurrentLevel.Level = level;
    }
}

TEST_F(StadiumRecordsTest, UpgradeableTakesLevelsBuildsAndDependencies)
{
    StadiumModel& stadium = Stored();
    StadiumFacilityModel& shows = At(stadium, Facility::SHOWS);
    // Only keys that name no facility: nothing blocks and nothing is named.
    Needs(shows, {"key_nowhere", "key_elsewhere"}, 9);
    EXPECT_TRUE(shows.IsUpgradeable());
    EXPECT_EQ(shows.GetDependantFacilitieString(), "");

    // The three start at level 2 and need 3. Raising the stadium alone still leaves two that
    // block, and the text names just those, in the order of the keys and joined by a comma.
    Needs(shows, {"key_parking", "key_stadium", "key_nursery"}, 3);
    At(stadium, Facility::STADIUM).CurrentLevel.Level = 3;
    EXPECT_FALSE(shows.IsUpgradeable());
    EXPECT_EQ(shows.GetDependantFacilitieString(), "Parking, Nursery");

    // With no keys left, the checks that follow depend on the build date and the level alone.
    Needs(shows, {}, 0);
    EXPECT_TRUE(shows.IsUpgradeable());
    shows.BuildEndDate = DateTime{};
    EXPECT_FALSE(shows.IsUpgradeable());
    shows.BuildEndDate.reset();
    // The next level is still present here, so it is the level reaching the maximum that blocks.
    shows.CurrentLevel.Level = shows.MaxLevel;
    EXPECT_TRUE(shows.IsAtMaxLevel());
    EXPECT_FALSE(shows.IsUpgradeable());
    // Above the maximum is neither at it nor upgradeable-blocked by the level test.
    shows.CurrentLevel.Level = shows.MaxLevel + 1;
    EXPECT_FALSE(shows.IsAtMaxLevel());
    EXPECT_TRUE(shows.IsUpgradeable());

    // Holds a shared pointer of its own, because the stadium is dropped further down while this
    // facility is still in use; the references taken above do not keep anything alive.
    const auto physio = stadium.GetFacility(Facility::PHYSIOTHERAPY);
    physio->CurrentLevel.Level = 4; // below its maximum, yet no next level
    EXPECT_FALSE(physio->IsUpgradeable());
    EXPECT_EQ(physio->GetDependantFacilitieString(), "");

    // Without a stored stadium only the level and the build count.
    Core::GameData->Stadium.reset();
    // The same facility was blocked above for want of a next level. With no stadium stored that
    // question is not asked, and level 4 without a build is enough.
    EXPECT_TRUE(physio->IsUpgradeable());
}

TEST_F(StadiumRecordsTest, AnyFacilityUpgradeableFollowsTheDependencies)
{
    StadiumModel& stadium = Stored();
    // A facility at its maximum cannot be upgraded, so after this loop the box, lowered again
    // below, is the one that decides the answer.
    for (int slot = 0; slot < StadiumModel::FACILITY_COUNT; ++slot) {
        StadiumFacilityModel& facility = At(stadium, static_cast<Facility>(slot));
        facility.CurrentLevel.Level = facility.MaxLevel;
    }
    EXPECT_FALSE(stadium.IsAnyFacilityUpgradeable());

    StadiumFacilityModel& box = At(stadium, Facility::BOX);
    box.CurrentLevel.Level = 2;
    // The loop raised the training fields to their maximum of 5, so a required 6 is out of reach
    // while a required 5 is met exactly.
    Needs(box, {"key_training_fields"}, 6);
    EXPECT_FALSE(stadium.IsAnyFacilityUpgradeable());
    Needs(box, {"key_training_fields"}, 5);
    EXPECT_TRUE(stadium.IsAnyFacilityUpgradeable());
    box.BuildEndDate = DateTime{};
    EXPECT_FALSE(stadium.IsAnyFacilityUpgradeable());
}

TEST_F(StadiumRecordsTest, UpdateFacilityPutsTheAnswersFacilityInItsSlot)
{
    StadiumModel& stadium = Stored();
    const auto before = stadium.StadiumLightsFacility;

    // A key that no slot has, and a null facility, must both leave the slots as they are; the
    // stranger is not added anywhere.
    auto stranger = std::make_shared<StadiumFacilityModel>();
    stranger->DependantFacilityKey = "key_nowhere";
    stadium.UpdateFacility(stranger);
    stadium.UpdateFacility(nullptr);
    EXPECT_EQ(stadium.StadiumLightsFacility, before);
    EXPECT_FALSE(stadium.GetFacilityByDependantFacilityKey("key_nowhere"));

    // A copy is a separate object with the same key. The slot takes over that object itself, so
    // pointers fetched earlier, such as before, go on showing the old facility. Callers have to
    // fetch the facility again after an update.
    auto updated = std::make_shared<StadiumFacilityModel>(*before);
    updated->CurrentLevel.Level = 3;
    stadium.UpdateFacility(updated);
    EXPECT_EQ(stadium.StadiumLightsFacility, updated);
    EXPECT_EQ(stadium.StadiumFacility->DependantFacilityKey, "key_stadium");
}

// An answer's facility without a key names no slot, even where slots have no key either.
TEST_F(StadiumRecordsTest, UpdateFacilityIgnoresAFacilityWithoutAKey)
{
    StadiumModel& stadium = Stored();
    // The loop runs over the addresses of the slots, so assigning through them exchanges the
    // pointers in the stored stadium. With both keys cleared, a plain comparison of keys would
    // match an answer whose key is empty as well.
    for (auto* keyless : {&stadium.StadiumLightsFacility, &stadium.ParkingFacility}) {
        ASSERT_TRUE(*keyless);
        *keyless = std::make_shared<StadiumFacilityModel>(**keyless);
        (*keyless)->DependantFacilityKey.clear();
    }
    const auto lights = stadium.StadiumLightsFacility;
    const auto parking = stadium.ParkingFacility;

    // A default facility has an empty key and would otherwise wipe the first slot that has none.
    stadium.UpdateFacility(std::make_shared<StadiumFacilityModel>());
    EXPECT_EQ(stadium.StadiumLightsFacility, lights);
    EXPECT_EQ(stadium.ParkingFacility, parking);
}

} // namespace
