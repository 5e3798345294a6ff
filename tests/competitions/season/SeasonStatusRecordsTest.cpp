/*
 * Runs SeasonStatusDeserializer over JSON texts, several of them variations of one fixture, and
 * checks either the model that comes back or the warning that takes its place. A single table
 * drives nearly all of it. The list form of reading is tested separately at the end, because its
 * outcome is a parse status and not a row of the table.
 */
#include "competitions/season/SeasonStatusDeserializer.h"
#include "competitions/season/SeasonStatusModel.h"
#include "platform/json/DateTime.h"
#include "support/RecordsFixture.h"

#include <gmock/gmock.h>

namespace {

using Status = SeasonStatusModel::Status;

class SeasonStatusRecordsTest : public RecordsFixture {};

TEST_F(SeasonStatusRecordsTest, FixturesReadToAStatusOrToOneWarning)
{
    SeasonStatusDeserializer deserializer;
    // A row holds a label, the JSON text, the expected message and a check on the model. Rows that
    // expect a message pass nullptr, as there is no model to check.
    ExpectCases<SeasonStatusModel>(deserializer,
        {
            {"full answer", Fixture("season_status.json"), "",
                [](const SeasonStatusModel& m) {
                    EXPECT_EQ(m.State, Status::SEASON_FINISHED);
                    EXPECT_EQ(platform::json::FormatDateTime(m.CurrentSeasonEndDate), "2026-05-31 22:00:00.000");
                    EXPECT_EQ(platform::json::FormatDateTime(m.SeasonRestartDate), "2026-06-01 06:00:00.000");
                    EXPECT_EQ(platform::json::FormatDateTime(m.NextSeasonStartDate), "2026-06-03 09:00:00.000");
                }},
            {"missing state", With("season_status.json", "state", ""), "",
                [](const SeasonStatusModel& m) { EXPECT_EQ(m.State, Status::SEASON_LIVE); }},
            // The season step leaves an unknown state alone, so the reader keeps it too.
            {"state outside the members", With("season_status.json", "state", "7"), "",
                [](const SeasonStatusModel& m) { EXPECT_EQ(static_cast<int>(m.State), 7); }},
            {"state by name", With("season_status.json", "state", R"("SEASON_LIVE")"),
                "Error deserializing SeasonStatusModel: ", nullptr},
            {"bad date", With("season_status.json", "season_restart_date", R"("tomorrow")"),
                "Error deserializing SeasonStatusModel: ", nullptr},
            {"not an object", "[1,2]", "Error deserializing SeasonStatusModel: ", nullptr},
            {"empty text", "", "Error deserializing SeasonStatusModel: json object is missing", nullptr},
            {"badly formed", R"({"state":1,)", "Error deserializing SeasonStatusModel: ", nullptr},
        });
    // The brackets make a one-element array around the same object the first row reads
    // successfully, so a valid element does not save the list read: it must end in PARSE_ERROR
    // with no model.
    const auto list = ReadList(deserializer, "[" + Fixture("season_status.json") + "]");
    EXPECT_FALSE(list.model);
    EXPECT_EQ(list.status, platform::json::ParseStatus::PARSE_ERROR);
}

} // namespace
