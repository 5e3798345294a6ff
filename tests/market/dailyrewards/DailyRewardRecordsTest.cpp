/*
 * Checks how daily rewards are read from JSON, one day at a time and as a list. A single day with
 * a bad field is refused with a message, while in a list a bad day becomes a blank entry, so a
 * position in the list still stands for the same day. ExpectCases runs the single-day table and
 * ReadList gives the list's model, status and warnings for direct checks.
 */
#include "market/dailyrewards/DailyRewardDeserializer.h"
#include "platform/json/DateTime.h"
#include "support/RecordsFixture.h"

#include <gmock/gmock.h>

namespace {

class DailyRewardRecordsTest : public RecordsFixture {
protected:
    DailyRewardDeserializer deserializer;
};

TEST_F(DailyRewardRecordsTest, OneDayFixtures)
{
    // The base text for the edited cases below. The known reward is given by name and the random
    // one by number, so both forms of a kind are covered in one answer.
    const std::string day
        = R"({"claim_date":"2026-03-12 00:00:00","reward_known":"HARD_COIN","reward_known_amount":10,"reward_random":4,"reward_random_amount":2,"claimed":false})";
    // A row holds a name, the JSON text, the message expected (empty for none) and a check of the
    // model, which is null where no model is expected.
    ExpectCases<DailyRewardModel>(deserializer,
        {
            {"full answer", day, "",
                [](const DailyRewardModel& m) {
                    EXPECT_EQ(platform::json::FormatDateTime(m.RewardDay), "2026-03-12 00:00:00.000");
                    EXPECT_EQ(m.KnownReward, EconomyItem::HARD_COIN);
                    EXPECT_FLOAT_EQ(m.KnownRewardAmmount, 10);
                    // The number 4 in the text is read as this kind.
                    EXPECT_EQ(m.RandomReward, EconomyItem::CONSUMIBLE_CONDITION);
                    EXPECT_FALSE(m.Claimed);
                }},
            {"missing claimed", Edit(day, "claimed", ""), "",
                [](const DailyRewardModel& m) { EXPECT_FALSE(m.Claimed); }},
            {"unknown kind", Edit(day, "reward_random", R"("GEMS")"),
                "Error deserializing DailyRewardModel: ", nullptr},
            {"wrong type", Edit(day, "claimed", "1"), "Error deserializing DailyRewardModel: ", nullptr},
            {"empty text", "", "Error deserializing DailyRewardModel: json object is missing", nullptr},
            {"badly formed", R"({"claim_date":)", "Error deserializing DailyRewardModel: ", nullptr},
        });
}

TEST_F(DailyRewardRecordsTest, ABadDayKeepsItsPlaceSoTheFollowingDaysKeepTheirNumbers)
{
    // A good list gives its three days without a warning, which sets the baseline for the broken
    // one.
    const auto week = ReadList(deserializer, Fixture("daily_rewards.json"));
    ASSERT_TRUE(week.model);
    ASSERT_EQ(week.model->size(), 3u);
    EXPECT_EQ((*week.model)[1].KnownReward, EconomyItem::SOFT_COIN);
    EXPECT_TRUE(week.warnings.empty());

    // The second day has an unknown kind and the third is a string instead of an object. The first
    // lacks amounts, which is accepted without a warning.
    const std::string broken = R"([{"claim_date":"2026-03-10 00:00:00","reward_known":"SOFT_COIN"},
        {"claim_date":"2026-03-11 00:00:00","reward_known":"GEMS"}, "day three",
        {"claim_date":"2026-03-13 00:00:00","reward_known":"HARD_COIN","reward_known_amount":7}])";
    const auto read = ReadList(deserializer, broken);
    ASSERT_TRUE(read.model);
    // Four entries in, four out: the bad ones stay at indexes 1 and 2 with a default date, so the
    // day worth 7 is still at index 3. Code that shows a day by its index depends on this.
    ASSERT_EQ(read.model->size(), 4u);
    EXPECT_EQ((*read.model)[1].RewardDay, DateTime{});
    EXPECT_EQ((*read.model)[2].RewardDay, DateTime{});
    EXPECT_FLOAT_EQ((*read.model)[3].KnownRewardAmmount, 7);
    // One warning for each bad day, and none for the first day's absent amounts.
    ASSERT_EQ(read.warnings.size(), 2u);
    for (const auto& warning : read.warnings) {
        EXPECT_THAT(warning, testing::StartsWith("Error deserializing daily rewards: "));
    }

    // Empty text and an empty list both mean that there are no rewards, so they give no model and
    // no warning. An object in place of the list, or text cut short, also gives no model but warns
    // once.
    const struct {
        const char* text;
        bool warns;
    } none[] = {{"", false}, {"[]", false}, {"{}", true}, {"[{", true}};
    for (const auto& c : none) {
        SCOPED_TRACE(c.text);
        const auto result = ReadList(deserializer, c.text);
        EXPECT_FALSE(result.model);
        EXPECT_EQ(result.warnings.size(), c.warns ? 1u : 0u);
    }
}

} // namespace
